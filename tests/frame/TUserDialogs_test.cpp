// Qt's save dialog as the program shows it: the form's file name proposed in the folder last used.
#include "frame/TUserDialogs.h"

#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// What the dialog showed before the test answered it: the folder it opened in and the path it had
// already selected for saving.
struct TSeen
{
    QString Folder;
    QString Proposed;
};

// Shows the save dialog, notes what it proposes and confirms the given path (empty: cancels).
std::optional<std::string> Save(const TSaveDialogSpec& zadani, const QString& answer, TSeen& seen)
{
    // Save blocks in the dialog's modal event loop, so the answer is queued on a zero-delay timer
    // that only runs once that loop is up and the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no save dialog";
            return;
        }
        seen.Folder = dialog->directory().absolutePath();
        // value(0) gives an empty string when nothing is selected, so a missing proposal fails the
        // checks instead of crashing.
        seen.Proposed = dialog->selectedFiles().value(0);
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        // The chosen path is selected before accepting, so it is what Save returns.
        dialog->selectFile(answer);
        static_cast<QDialog*>(dialog)->accept();
    });
    TQtUserDialogs dialogs;
    return dialogs.Save(nullptr, zadani);
}

} // namespace

TEST(TQtUserDialogs, TheSaveDialogProposesTheFormsNameInTheFolderLastUsed)
{
    TTempFolder prvni;
    TSaveDialogSpec zadani{"dlgUlozZIP", "Format ZIP (*.zip)|*.zip", "zip",
                           "Uložení formuláře ve formátu XML", "JMHZ.zip"};
    TSeen seen;
    const auto ulozeno = Save(zadani, QString::fromStdString(prvni.File("březen.zip")), seen);
    ASSERT_TRUE(ulozeno.has_value());
    EXPECT_EQ(*ulozeno, prvni.File("březen.zip"));
    EXPECT_EQ(QFileInfo(seen.Proposed).fileName(), "JMHZ.zip");

    // The second dialog is cancelled, yet it must already open in the folder of the first save and
    // propose the new name there.
    zadani.FileName = "DPH.xml";
    EXPECT_FALSE(Save(zadani, "", seen).has_value());
    EXPECT_EQ(QDir(seen.Folder), QDir(QString::fromStdString(prvni.Path()))) << seen.Folder.toStdString();
    EXPECT_EQ(seen.Proposed.toStdString(), prvni.File("DPH.xml"));
}
