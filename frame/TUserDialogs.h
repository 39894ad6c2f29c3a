#pragma once
// IUserDialogs: the message box, save dialog and exception dialog of the program, behind one interface
// that tests replace with scripted answers.
#include <exception>
#include <memory>
#include <optional>
#include <string>

class QWidget;
class TfrxReport;

// A save dialog as the window defines it; the filter is written "Description (*.ext)|*.ext".
struct TSaveDialogSpec
{
    std::string Name;
    std::string Filter;
    std::string DefaultExt;
    std::string Title;
    /// The name the dialog proposes, in the folder last used; empty proposes none.
    std::string FileName = {};
};

// What the exception dialog shows: the message, and the technical details on request.
struct TExceptionInfo
{
    std::string Message;
    std::string ClassName;
    std::string Operation;
    std::string Details() const;
};

class IUserDialogs
{
public:
    virtual ~IUserDialogs() = default;
    /// The simple message box, centred over the parent; returns when it is closed.
    virtual void ShowMessage(QWidget* parent, const std::string& text) = 0;
    /// The chosen file name, or nothing when the user cancelled.
    virtual std::optional<std::string> Save(QWidget* parent, const TSaveDialogSpec& dialog) = 0;
    virtual void ShowException(QWidget* parent, const TExceptionInfo& info) = 0;
    /// A yes/no question over the parent; true for yes (by default a Qt question box). Enter answers yes
    /// unless DefaultYes is false.
    virtual bool Ask(QWidget* parent, const std::string& text, bool DefaultYes = true);
    /// The modal preview of a prepared report, from which the user prints or exports (by default the report
    /// engine's own window).
    virtual void Preview(QWidget* parent, TfrxReport& report);
    /// The modal report designer over the report's template and links (by default the engine's own).
    virtual void Designer(QWidget* parent, TfrxReport& report);
};

/// The dialogs in use: Qt's own unless a test installed others.
IUserDialogs& UserDialogs();
/// Installs dialogs (nullptr restores Qt's); returns those that were in use.
std::shared_ptr<IUserDialogs> SetUserDialogs(std::shared_ptr<IUserDialogs> dialogs);

/// The exception dialog's view of an exception caught in the named operation.
TExceptionInfo DescribeException(const std::exception& e, const std::string& operation);

// Runs a user action and shows whatever it throws in the exception dialog; the program goes on.
// Returns whether the action ended without an exception.
template <class TAction>
bool RunShowingExceptions(QWidget* parent, const std::string& operation, TAction&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        UserDialogs().ShowException(parent, DescribeException(e, operation));
    }
    return false;
}

/// The Qt dialogs: QMessageBox, QFileDialog, a QMessageBox with a details section, the report engine's
/// windows.
class TQtUserDialogs : public IUserDialogs
{
public:
    void ShowMessage(QWidget* parent, const std::string& text) override;
    std::optional<std::string> Save(QWidget* parent, const TSaveDialogSpec& dialog) override;
    void ShowException(QWidget* parent, const TExceptionInfo& info) override;
};
