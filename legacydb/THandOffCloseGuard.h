#pragma once
// THandOffCloseGuard: the importers' rule for closing their main window around the hand-off. A close
// without an import starts the hand-off with the flag false; while the hand-off waits the window stays open
// (the hand-off closes it), unless the user, asked on a further close request, chooses to leave without it.
#include "legacydb/USpravaDosBox.h"

#include <functional>
#include <memory>
#include <string>

class THandOffCloseGuard
{
public:
    /// confirm asks the user a yes/no question; by default a message box over no window.
    THandOffCloseGuard(std::shared_ptr<ISpravaDosBox> dosBox, std::string cestaParamWin,
                       std::function<bool(const std::string&)> confirm = {});

    /// For the window's close event: whether the window may close now.
    bool CanClose();

    static constexpr const char* Otazka = "Ukončit bez předání řízení?";

private:
    std::shared_ptr<ISpravaDosBox> FDosBox;
    std::string FCestaParamWin;
    std::function<bool(const std::string&)> FConfirm;
};
