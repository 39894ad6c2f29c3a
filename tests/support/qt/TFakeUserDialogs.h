#pragma once
// TFakeUserDialogs: message boxes, save dialogs and the exception dialog answered from a script; installed
// for the life of the object (TInstalledDialogs) and recording what the program showed.
#include "frame/TUserDialogs.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

    std::vector<std::string> Messages;
    std::vector<TSaveDialogSpec> SaveDialogs;
    std::vector<TExceptionInfo> Exceptions;

private:
    std::deque<std::optional<std::string>> FSaveAnswers;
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
