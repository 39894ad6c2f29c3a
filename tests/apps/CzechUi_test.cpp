// The three programs as a Czech clerk sees them: every window and standard dialog without English words,
// window fonts that draw every Czech capital, and labels and message boxes tall enough for their accents.
#include "frame/TCzechUi.h"
#include "frame/UfrmZorvanik.h"
#include "importers/identifiers/frmProgram.h"
#include "importers/questionnaire/UdmData.h"
#include "importers/questionnaire/frmProgram.h"
#include "importers/questionnaire/frmPrubeh.h"
#include "platform/core/files/FileSystem.h"
#include "support/TestFiles.h"
#include "support/qt/TFakeUserDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Words of Qt's English dialogs (buttons, file dialog labels and columns).
const QSet<QString> EnglishWords = {
    "show",    "hide",  "details",  "cancel",      "yes",       "no",    "save",     "open",   "look",
    "file",    "files", "name",     "type",        "folder",    "back",  "forward",  "parent", "create",
    "new",     "list",  "detail",   "view",        "size",      "date",  "modified", "close",  "print",
    "help",    "abort", "retry",    "ignore",      "apply",     "reset", "discard",  "choose", "all",
    "warning", "error", "question", "information", "directory", "drive", "kind"};

QStringList VisibleTexts(QWidget* top)
{
    QStringList texts{top->windowTitle()};
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(top))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            texts << combo->currentText();
        else if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
    }
    return texts;
}

// A path a dialog shows (its folder, a file's name) is where the tests run, not the dialog's wording: a build
// folder named "new-files" must not count as English.
QStringList EnglishIn(const QStringList& texts)
{
    QStringList english;
    static const QRegularExpression notLetter("[^\\p{L}&]+");
    static const QRegularExpression path("\\S*/\\S*");
    for (const QString& text : texts)
        for (QString word : QString(text).remove(path).split(notLetter, Qt::SkipEmptyParts))
            if (EnglishWords.contains(word.remove('&').toLower()))
                english << word + " (in \"" + text + "\")";
    return english;
}

// Opens a modal dialog with open() and reads its texts once it is up; the message box's details are
// opened as well, so both labels of its details button count.
QStringList TextsOfModal(const std::function<void()>& open)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        texts = VisibleTexts(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole) {
                    button->click();
                    texts << VisibleTexts(modal);
                }
        modal->close();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    open();
    return texts;
}

TDosBoxOptions StartedByHand()
{
    TDosBoxOptions options;
    options.IsDosBox = false;
    return options;
}

class CzechUi : public testing::Test
{
protected:
    static void SetUpTestSuite() { gQtTranslation = InstallCzechUi(*qApp); }

    CzechUi()
    {
        SetProgramFolder(FProgram.Path());
        WriteFile(FProgram.File("param.ini"), "[Start]\nParametr=Ostatni\n");
    }
    ~CzechUi() override { SetProgramFolder(""); }

    // The main windows of the three programs and Quenrith's progress window, built as the programs build
    // them (no form manager behind Kalvex26's: its failures go to the fake dialogs).
    struct TOkna
    {
        explicit TOkna(const std::string& cestaINI)
            : Kalvex26(std::make_unique<TfrmZorvanik>(cestaINI)), Toraveln(nullptr, StartedByHand()),
              Data({}), Quenrith(Data), Prubeh(&Quenrith)
        {
        }
        std::unique_ptr<TfrmZorvanik> Kalvex26;
        TformProgram Toraveln;
        TdmData Data;
        TformImportDotaznikPDF Quenrith;
        TformPrubeh Prubeh;

        std::vector<QWidget*> All() { return {Kalvex26.get(), &Toraveln, &Quenrith, &Prubeh}; }
    };

    static bool gQtTranslation;
    TTempFolder FProgram;
    TInstalledDialogs FDialogs;
};

bool CzechUi::gQtTranslation = false;

// Dark pixels of a picture of black text on white.
int Ink(const QImage& picture)
{
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 160;
    return ink;
}

// The text drawn by the label, black on white, in the label's own rectangle, or with `room` pixels more on
// every side (the text in the same place, nothing to cut); one-line labels as wide as the text needs. The
// label is put back as it was.
QImage Drawn(QLabel& label, const QString& text, int room)
{
    const QString text0 = label.text();
    const QMargins margins0 = label.contentsMargins();
    const QSize size0 = label.size();
    const QPalette palette0 = label.palette();
    const bool fill0 = label.autoFillBackground();

    QPalette palette = palette0;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.setText(text);
    label.setContentsMargins(margins0 + QMargins(room, room, room, room));
    const int width = label.wordWrap()
                          ? size0.width()
                          : std::max(size0.width(), QFontMetrics(label.font()).horizontalAdvance(text) + 8);
    label.resize(width + 2 * room, size0.height() + 2 * room);
    const QImage picture = label.grab().toImage();

    label.setText(text0);
    label.setContentsMargins(margins0);
    label.resize(size0);
    label.setPalette(palette0);
    label.setAutoFillBackground(fill0);
    return picture;
}

// How many pixels of the text the label's own rectangle cuts off (an accent above its top, a tail below).
int CutOff(QLabel& label, const QString& text)
{
    const QImage own = Drawn(label, text, 0);
    return Ink(Drawn(label, text, 12)) - Ink(own);
}

} // namespace

TEST_F(CzechUi, LoadsQtsOwnCzechTranslation)
{
    EXPECT_TRUE(gQtTranslation)
        << "qtbase_cs.qm is missing: scripts/install-deps installs qt6-translations-l10n";
    EXPECT_EQ(QCoreApplication::translate("QMessageBox", "Show Details..."),
              QString::fromUtf8("Ukázat podrobnosti..."));
}

TEST_F(CzechUi, NoWindowOrStandardDialogShowsEnglish)
{
    TOkna okna(FProgram.File("param.ini"));
    TQtUserDialogs dialogs;
    struct Case
    {
        const char* name;
        std::function<QStringList()> texts;
    };
    const Case cases[] = {
        {"Kalvex26's window", [&] { return VisibleTexts(okna.Kalvex26.get()); }},
        {"Toraveln's window", [&] { return VisibleTexts(&okna.Toraveln); }},
        {"Quenrith's window", [&] { return VisibleTexts(&okna.Quenrith); }},
        {"Quenrith's progress window", [&] { return VisibleTexts(&okna.Prubeh); }},
        {"message box", [&] { return TextsOfModal([&] { dialogs.ShowMessage(nullptr, "HOTOVO"); }); }},
        {"exception dialog with its details",
         [&] {
             return TextsOfModal([&] {
                 dialogs.ShowException(nullptr, TExceptionInfo{"Soubor nelze otevřít", "Exception", "Start"});
             });
         }},
        {"question",
         [&] {
             return TextsOfModal([&] {
                 QMessageBox::question(
                     nullptr, "Toraveln",
                     QString::fromUtf8("Soubor pro předání řízení nelze otevřít. Čekat dál?"));
             });
         }},
        {"save dialog",
         [&] { return TextsOfModal([&] { dialogs.Save(nullptr, okna.Kalvex26->dlgUlozXML); }); }},
        {"Toraveln's open dialog",
         [&] { return TextsOfModal([&] { okna.Toraveln.dlgVyberSoubor(&okna.Toraveln); }); }},
        {"Quenrith's open dialog",
         [&] { return TextsOfModal([&] { okna.Quenrith.dlgNactiPDF(&okna.Quenrith); }); }},
    };
    for (QWidget* okno : okna.All())
        okno->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList texts = c.texts();
        EXPECT_FALSE(texts.join("").trimmed().isEmpty()) << "nothing read";
        EXPECT_EQ(EnglishIn(texts).join(", ").toStdString(), "") << texts.join(" | ").toStdString();
    }
}

// Every glyph comes from one of the font's own families (not from whatever the system substitutes for a
// family it does not have), and Qt finds it in the font.
TEST_F(CzechUi, EveryMainWindowFontDrawsTheCzechCapitals)
{
    const QString capitals = QString::fromUtf8("ÁČĎÉĚÍŇŘŠŤÚŮÝŽ");
    TOkna okna(FProgram.File("param.ini"));
    for (QWidget* okno : okna.All()) {
        QList<QWidget*> widgets = okno->findChildren<QWidget*>();
        widgets << okno;
        for (QWidget* widget : widgets) {
            SCOPED_TRACE((okno->objectName() + "/" + widget->objectName()).toStdString());
            const QFont font = widget->font();
            const QFontMetrics metrics(font);
            for (const QChar c : capitals) {
                EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
                bool own = false;
                for (const QString& family : font.families()) {
                    QFont single(font);
                    single.setFamilies({family});
                    if (QFontDatabase::hasFamily(family) && QRawFont::fromFont(single).supportsCharacter(c))
                        own = true;
                }
                EXPECT_TRUE(own) << QString(c).toStdString() << " in none of "
                                 << font.families().join(", ").toStdString();
            }
        }
    }
}

// A label as tall as the form resource says cuts the caron off "Ž" where the font puts its accents above its
// own line; every label of the windows and a message box's text line must show the capitals whole.
TEST_F(CzechUi, LabelsAndMessageBoxesShowCzechCapitalsWhole)
{
    const QStringList texts = {QString::fromUtf8("Žádost o daňový bonus"),
                               QString::fromUtf8("XML je NEVALIDNÍ!"), QString::fromUtf8("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"),
                               QString::fromUtf8("Řádek ČSSZ"), QString::fromUtf8("Šťastná Ůjezd Ťápal")};
    // The application font as Kalvex26 sets it; the message box takes it.
    const QFont programFont = qApp->font();
    qApp->setFont(CzechFont(TfrmZorvanik::FontFamily()));
    TOkna okna(FProgram.File("param.ini"));
    for (QWidget* okno : okna.All())
        okno->show();
    TQtUserDialogs dialogs;

    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The title as a form manager sets it, in the label's own size.
        okna.Kalvex26->NastavNazevFormulare(text.toStdString());
        EXPECT_EQ(CutOff(*okna.Kalvex26->labNazevFormulare, text), 0) << "Kalvex26's title";
        // Every other one-line label at its height with the text in its place; a wrapped one with its own.
        for (QWidget* okno : okna.All())
            for (QLabel* label : okno->findChildren<QLabel*>()) {
                if (label == okna.Kalvex26->labNazevFormulare || !label->isVisibleTo(okno))
                    continue;
                SCOPED_TRACE((okno->objectName() + "/" + label->objectName()).toStdString());
                EXPECT_EQ(CutOff(*label, label->wordWrap() ? label->text() : text), 0);
            }
        // The message box's text line, as the box lays it out.
        int cutOff = -1;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* line = modal ? modal->findChild<QLabel*>("qt_msgbox_label") : nullptr)
                cutOff = CutOff(*line, line->text());
            if (modal)
                modal->close();
        });
        dialogs.ShowMessage(nullptr, text.toStdString());
        EXPECT_EQ(cutOff, 0) << "the message box";
    }
    qApp->setFont(programFont);
}
