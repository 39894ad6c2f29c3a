// The preview and the designer on a small and on a scaled screen: each opens inside the screen's available
// area with its status line in sight. Each screen runs in a process of its own, as Qt takes the screen
// from the environment at start.
#include "platform/gui/report/TReportWindowSize.h"

#include "platform/gui/report/TfrmReportDesigner.h"
#include "platform/gui/report/TfrmReportPreview.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"
#include "support/qt/ScreenCase.h"
#include "support/qt/WaitForEvents.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

void ExpectInsideTheScreen(QWidget& window, const char* statusName)
{
    window.show();
    PumpEvents(50);
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on "
        << available.width() << "x" << available.height();
    const auto* status = window.findChild<QLabel*>(statusName);
    ASSERT_NE(status, nullptr);
    const QRect line(status->mapToGlobal(QPoint(0, 0)), status->size());
    EXPECT_TRUE(available.contains(line)) << "the status line is off the screen";
}

} // namespace

// Run by OpenInsideSmallAndScaledScreens with the screen of a case.
TEST(TReportWindowSizeScreen, PreviewAndDesignerFitTheScreen)
{
    if (!std::getenv("KALVEX_REPORT_SCREEN_CASE"))
        GTEST_SKIP() << "run by OpenInsideSmallAndScaledScreens";
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    report.PrepareReport();
    {
        SCOPED_TRACE("preview");
        TfrmReportPreview preview(report.PreparedReport());
        preview.SetNotes({QString::fromUtf8("Propojení „Report“ nemá pole „Jmeno“")});
        ExpectInsideTheScreen(preview, "labStatus");
    }
    {
        SCOPED_TRACE("designer");
        TfrmReportDesigner designer(report);
        ExpectInsideTheScreen(designer, "labStatus");
    }
    {
        SCOPED_TRACE("designer with a status longer than the screen is wide");
        TfrmReportDesigner designer(report);
        designer.findChild<QLabel*>("labStatus")
            ->setText(QString::fromUtf8("Šablonu /usr/local/share/kalvex26/sablony/Seznam.fr3 nelze uložit: ")
                          .repeated(8));
        ExpectInsideTheScreen(designer, "labStatus");
    }
}

TEST(TReportWindowSize, OpenInsideSmallAndScaledScreens)
{
    struct Case
    {
        int width;
        int height;
        const char* scale;
    };
    const Case cases[] = {{1366, 768, "1"}, {1366, 768, "1.5"}};
    for (const auto& c : cases)
        RunOnScreen(c.width, c.height, c.scale, "KALVEX_REPORT_SCREEN_CASE",
                    "TReportWindowSizeScreen.PreviewAndDesignerFitTheScreen");
}
