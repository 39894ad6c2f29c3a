#pragma once
// TSpravaFormSHlaseni: the manager of the EC sales list (key "SHlaseni"): opens the company data set, the
// list's header and its rows, prints them through "SHlaseni.fr3", saves and mails "DPHSHV" through
// TGenerujSHlaseni and copies the three data sets. Unlike the other managers it frees its data sets itself.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormSHlaseni : public TStandardFormManager
{
public:
    TSpravaFormSHlaseni(TfrmZorvanik* Form, const std::string& CestaINI);
    /// Frees the company, header and rows data sets, each once, before the window would.
    ~TSpravaFormSHlaseni() override;

    /// Reads "UdFirmy", "HlavaDPH", "RadkySHl" and "Editovat" from section "Start".
    void ZpracujINI() override;
    /// Opens the three data sets in this order, with the print columns of the company.
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLUdFirmy() const { return FXMLUdFirmy; }
    TClientDataSet* XMLHlavaSHl() const { return FXMLHlavaSHl; }
    TClientDataSet* XMLRadkySHl() const { return FXMLRadkySHl; }

private:
    std::string FUdFirmy;
    std::string FHlavaDPH;
    std::string FRadkySHl;
    TClientDataSet* FXMLUdFirmy = nullptr;
    TClientDataSet* FXMLHlavaSHl = nullptr;
    TClientDataSet* FXMLRadkySHl = nullptr;
};
