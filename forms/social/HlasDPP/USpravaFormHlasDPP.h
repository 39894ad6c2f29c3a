#pragma once
// TSpravaFormHlasDPP: the manager of the agreements report (key "HlasDPP"): opens the report data set with
// its check boxes, prints it through "HlasDPP.fr3", saves and mails "podaniVpdpp" through
// TGenerujPrehledDPP and copies the data set.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasDPP : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "HlasDPP" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLHlasDPP() const { return FXMLHlasDPP; }

private:
    std::string FHlasDPP;
    TClientDataSet* FXMLHlasDPP = nullptr;
};
