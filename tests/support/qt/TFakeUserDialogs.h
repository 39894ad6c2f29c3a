#pragma once
// TFakeUserDialogs: message boxes, save dialogs and the exception dialog answered from a script; installed
// for the life of the object (TInstalledDialogs) and recording what the program showed.
#include "frame/TUserDialogs.h"
#include "platform/gui/report/TfrxReport.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A report as the preview or the designer would have shown it.
struct TShownReport
{
    bool Designer = false;
    std::string FileName;              // the template file the report was loaded from
    std::vector<std::string> Links;    // link names in order
    int Pages = 0;                     // prepared pages (the preview only)
    std::string Text;                  // every prepared text, one per line
    std::vector<std::string> Warnings; // what preparing it could not resolve (fields not in their link...)
};

class TFakeUserDialogs : public IUserDialogs
{
public:
    /// The next save dialog's answer: a file name, or std::nullopt for Cancel.
    void QueueSave(std::optional<std::string> answer) { FSaveAnswers.push_back(std::move(answer)); }

    void ShowMessage(QWidget*, const std::string& text) override { Messages.push_back(text); }
    std::optional<std::string> Save(QWidget*, const TSaveDialogSpec& dialog) override
    {
        SaveDialogs.push_back(dialog);
        if (FSaveAnswers.empty()) {
            ADD_FAILURE() << "a save dialog was shown with no answer queued";
            return std::nullopt;
        }
        std::optional<std::string> answer = FSaveAnswers.front();
        FSaveAnswers.pop_front();
        return answer;
    }
    void ShowException(QWidget*, const TExceptionInfo& info) override { Exceptions.push_back(info); }
    /// The next question's answer; a question with none queued fails the test and is answered no.
    void QueueAnswer(bool yes) { FAnswers.push_back(yes); }
    bool Ask(QWidget*, const std::string& text, bool DefaultYes = true) override
    {
        Questions.push_back(text);
        QuestionDefaults.push_back(DefaultYes);
        if (AskHandler)
            return AskHandler(text);
        if (FAnswers.empty()) {
            ADD_FAILURE() << "a question was asked with no answer queued: " << text;
            return false;
        }
        const bool answer = FAnswers.front();
        FAnswers.pop_front();
        return answer;
    }
    void Preview(QWidget*, TfrxReport& report) override
    {
        Reports.push_back(Shown(report, false));
        if (OnPreview)
            OnPreview(report);
    }
    void Designer(QWidget*, TfrxReport& report) override { Reports.push_back(Shown(report, true)); }

    std::vector<std::string> Messages;
    std::vector<TSaveDialogSpec> SaveDialogs;
    std::vector<TExceptionInfo> Exceptions;
    std::vector<std::string> Questions;
    std::vector<bool> QuestionDefaults; // whether Enter would have answered each question yes
    /// Answers every question in place of the queue when set (to look at the window while it asks).
    std::function<bool(const std::string&)> AskHandler;
    std::vector<TShownReport> Reports;
    /// Looks at each report the preview is given, while it is still whole.
    std::function<void(const TfrxReport&)> OnPreview;

private:
    static TShownReport Shown(const TfrxReport& report, bool designer)
    {
        TShownReport shown;
        shown.Designer = designer;
        shown.FileName = report.FileName();
        for (const auto& link : report.DataSets())
            shown.Links.push_back(link.UserName);
        if (!designer) {
            shown.Pages = report.PreparedPageCount();
            shown.Warnings = report.Warnings();
            for (const auto& page : report.PreparedReport().Pages)
                for (const auto& item : page.Items)
                    if (!item.Text.isEmpty())
                        shown.Text += item.Text.toStdString() + "\n";
        }
        return shown;
    }

    std::deque<std::optional<std::string>> FSaveAnswers;
    std::deque<bool> FAnswers;
};

// Installs a fresh TFakeUserDialogs and puts the previous dialogs back when it goes.
class TInstalledDialogs
{
public:
    TInstalledDialogs() : FFake(std::make_shared<TFakeUserDialogs>()), FPrevious(SetUserDialogs(FFake)) {}
    ~TInstalledDialogs() { SetUserDialogs(FPrevious); }
    TInstalledDialogs(const TInstalledDialogs&) = delete;
    TInstalledDialogs& operator=(const TInstalledDialogs&) = delete;
    TFakeUserDialogs* operator->() const { return FFake.get(); }
    TFakeUserDialogs& operator*() const { return *FFake; }

private:
    std::shared_ptr<TFakeUserDialogs> FFake;
    std::shared_ptr<IUserDialogs> FPrevious;
};
