/*
 * Keeps one process-wide dialogs object and routes every message, save, question, exception and
 * report window through it. UserDialogs creates the Qt implementation on first use; tests swap in
 * scripted dialogs with SetUserDialogs and get the previous object back to restore later.
 * DescribeException turns a caught exception into the text the exception box shows. The Qt save
 * dialog converts the program's pipe-separated filters and starts in the folder of the last
 * confirmed save. Ask, Preview and Designer have defaults on the interface, so a replacement
 * overrides only what it scripts.
 */
#include "frame/TUserDialogs.h"

#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrxReport.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <cstdlib>
#include <cxxabi.h>
#include <mutex>
#include <typeinfo>

namespace {

// The mutex covers only the shared pointer, so creating it on first use and swapping it in a test
// cannot interleave.
std::mutex gDialogsMutex;
std::shared_ptr<IUserDialogs> gDialogs;
// The folder of the last confirmed save: the next save dialog starts there.
QString gLastSaveFolder;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string DemangledName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc and returns null with a non-zero status on
    // failure; the raw mangled name is used then, and freeing null does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// "Format XML (*.xml)|*.xml" lists description and mask pairs; Qt wants "Format XML (*.xml)" per entry.
QStringList QtFilters(const std::string& filter)
{
    QStringList result;
    const QStringList parts = Q(filter).split('|');
    // Parts are taken in pairs, and an odd trailing description is dropped. "Text|*.txt;*.csv"
    // becomes "Text (*.txt *.csv)", while "Format XML (*.xml)|*.xml" keeps its description as it
    // is because it already has a parenthesis.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString masks = parts[i + 1].split(';').join(' ');
        result << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + masks + ")");
    }
    return result;
}

} // namespace

std::string TExceptionInfo::Details() const
{
    return "Třída výjimky: " + ClassName + "\nOperace: " + Operation + "\nZpráva: " + Message;
}

IUserDialogs& UserDialogs()
{
    std::lock_guard<std::mutex> lock(gDialogsMutex);
    // Passing nullptr to SetUserDialogs empties the pointer, so the next call creates fresh Qt
    // dialogs here.
    if (!gDialogs)
        gDialogs = std::make_shared<TQtUserDialogs>();
    return *gDialogs;
}

std::shared_ptr<IUserDialogs> SetUserDialogs(std::shared_ptr<IUserDialogs> dialogs)
{
    std::lock_guard<std::mutex> lock(gDialogsMutex);
    // The previous object is handed back, not destroyed, so a test can put it back when it ends.
    std::shared_ptr<IUserDialogs> previous = std::move(gDialogs);
    gDialogs = std::move(dialogs);
    return previous;
}

TExceptionInfo DescribeException(const std::exception& e, const std::string& operation)
{
    TExceptionInfo info;
    info.Message = e.what();
    info.Operation = operation;
    // The platform's own Exception reports its class name itself; any other exception gets the
    // demangled name of its dynamic type, for example std::runtime_error.
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        info.ClassName = own->ClassName();
    else
        info.ClassName = DemangledName(typeid(e));
    return info;
}

void TQtUserDialogs::ShowMessage(QWidget* parent, const std::string& text)
{
    QMessageBox box(parent);
    box.setWindowTitle(QApplication::applicationName());
    box.setText(Q(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::optional<std::string> TQtUserDialogs::Save(QWidget* parent, const TSaveDialogSpec& dialog)
{
    QFileDialog fileDialog(parent, Q(dialog.Title));
    fileDialog.setObjectName(Q(dialog.Name));
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    fileDialog.setNameFilters(QtFilters(dialog.Filter));
    fileDialog.setDefaultSuffix(Q(dialog.DefaultExt));
    // Until a save has been confirmed in this process, Qt's default folder is used.
    if (!gLastSaveFolder.isEmpty())
        fileDialog.setDirectory(gLastSaveFolder);
    // Set after the directory, so the proposed name appears in the remembered folder.
    if (!dialog.FileName.empty())
        fileDialog.selectFile(Q(dialog.FileName));
    // A cancelled dialog, or one with no selection, leaves the remembered folder unchanged.
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = fileDialog.selectedFiles().first();
    gLastSaveFolder = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}

void TQtUserDialogs::ShowException(QWidget* parent, const TExceptionInfo& info)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QApplication::applicationName());
    box.setText(Q(info.Message));
    // The short message stays in the main text; class, operation and message go in the expandable
    // details.
    box.setDetailedText(Q(info.Details()));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool IUserDialogs::Ask(QWidget* parent, const std::string& text, bool DefaultYes)
{
    // The default button decides what Enter answers.
    return QMessageBox::question(parent, QApplication::applicationName(), Q(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 DefaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

void IUserDialogs::Preview(QWidget* parent, TfrxReport& report)
{
    report.ShowPreparedReport(parent);
}

void IUserDialogs::Designer(QWidget* parent, TfrxReport& report)
{
    report.DesignReport(parent);
}
