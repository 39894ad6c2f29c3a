#pragma once
// TSpravaFormPrilohaND25: the manager of the sickness-benefit attachment (key "PrilohaND"): opens the claims'
// data set with its print columns, prints a sickness claim through "PrilND.fr3", saves and mails "NEMPRI"
// through TGenerujPrilohaND25 and copies the data set.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrilohaND25 : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "PrilohaND" and "Editovat" from section "Start".
    void ZpracujINI() override;
    /// Print is enabled exactly when the first claim is a sickness claim: the printed form serves no other.
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    /// Saves the document; a maternity or paternity claim, which the authority refuses without the insured's
    /// request, is then named in one message.
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

private:
    std::string FPrilohaND;
    TClientDataSet* FXMLPrilohaND = nullptr;
};
