#pragma once
// TSpravaFormPrihlaska22: the manager of the employee registration (key "Prihl"): opens the registration
// data set with its check boxes, prints it through "Prihl.fr3", saves and mails "ONZ" through
// TGenerujPrihl22 and copies the data set.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrihlaska22 : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "Prihl" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

private:
    std::string FPrihlaska;
    TClientDataSet* FXMLPrihl = nullptr;
};
