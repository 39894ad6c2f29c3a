#pragma once
// TSpravaFormVyuctovaniZD19: the manager of the settlement of advance tax (key "VyZaDane"): opens the
// settlement with its print columns, the employees and the establishments, prints the settlement through
// "VyZaDane.fr3" and then its attachment of establishments through "PrilohaZD.fr3", saves and mails
// "DPZVD6" through TGenerujVyuctovaniZD19 and copies the three data sets.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormVyuctovaniZD19 : public TStandardFormManager
{
public:
    TSpravaFormVyuctovaniZD19(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Reads "VyucZalDane", "Zamestnanci", "TabPril" and "Editovat" from section "Start".
    void ZpracujINI() override;
    /// Opens the three data sets in this order, the settlement with its print columns.
    void NastavFormular() override;
    /// Two prints in a row: the second starts once the first preview (or designer) is closed.
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLVyucZalDane() const { return FXMLVyucZalDane; }
    TClientDataSet* XMLZamestnanci() const { return FXMLZamestnanci; }
    TClientDataSet* XMLProvozovny() const { return FXMLProvozovny; }

private:
    std::string FVyucZalDane;
    std::string FZamestnanci;
    std::string FProvozovny;
    TClientDataSet* FXMLVyucZalDane = nullptr;
    TClientDataSet* FXMLZamestnanci = nullptr;
    TClientDataSet* FXMLProvozovny = nullptr;
};
