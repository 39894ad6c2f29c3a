/*
 * Checks GetKomponenta, which finds a widget below a given parent by object name, ignoring case
 * and searching depth first. A match nested in an earlier child therefore beats a direct child
 * that comes later in order.
 */
#include "frame/UFunkceKomponenta.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

TEST(GetKomponenta, FindsChildWidgetsByNameDepthFirstWhateverTheCase)
{
    QWidget okno;
    auto* panel = new QWidget(&okno);
    panel->setObjectName("pnlHorni");
    auto* vnoreny = new QLabel(panel);
    vnoreny->setObjectName("lblNazev");
    auto* tlacitko = new QPushButton(&okno);
    tlacitko->setObjectName("LBLNAZEV"); // same name, later in child order: the nested one comes first
    auto* dalsi = new QPushButton(&okno);
    dalsi->setObjectName("btnUlozit");
    new QObject(&okno); // not a widget: skipped

    struct Case
    {
        const char* name;
        QWidget* expected;
    };
    // An unknown or empty name yields nullptr, as a null parent does.
    const Case cases[] = {
        {"lblnazev", vnoreny}, {"BtnUlozit", dalsi}, {"pnlHorni", panel}, {"neni", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetKomponenta(&okno, QString::fromUtf8(c.name)), c.expected);
    }
    EXPECT_EQ(GetKomponenta(panel, "btnUlozit"), nullptr); // only below the given parent
    EXPECT_EQ(GetKomponenta(nullptr, "x"), nullptr);
}
