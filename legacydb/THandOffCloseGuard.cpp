/*
 * Decides whether an importer's window may close: a finished hand-off closes freely, an unstarted
 * one is run first with the flag false, and a waiting one closes only after the user agrees to
 * Abandon.
 */
#include "legacydb/THandOffCloseGuard.h"

#include <QMessageBox>

THandOffCloseGuard::THandOffCloseGuard(std::shared_ptr<ISpravaDosBox> dosBox, std::string cestaParamWin,
                                       std::function<bool(const std::string&)> confirm)
    : FDosBox(std::move(dosBox)), FCestaParamWin(std::move(cestaParamWin)), FConfirm(std::move(confirm))
{
    if (!FConfirm)
        FConfirm = [](const std::string& otazka) {
            return QMessageBox::question(nullptr, QString(), QString::fromUtf8(otazka)) == QMessageBox::Yes;
        };
}

bool THandOffCloseGuard::CanClose()
{
    if (FDosBox->GetHotovo())
        return true;
    if (!FDosBox->IsSpusteno()) {
        // Closed without an import: the legacy application still waits for its record.
        FDosBox->Execute(FCestaParamWin, false);
        // The window closes only if that run completed the hand-off; otherwise it stays open.
        return FDosBox->GetHotovo();
    }
    if (FConfirm(Otazka)) {
        FDosBox->Abandon();
        return true;
    }
    return false;
}
