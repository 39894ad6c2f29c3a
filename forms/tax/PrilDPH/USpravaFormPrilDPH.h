#pragma once
// TSpravaFormPrilDPH: the manager of the reverse-charge listing (key "PrilDPH"): opens the company data set,
// the listing's rows and its header, prints them through "PrilDPH.fr3", saves and mails "DPHEVD" through
// TGenerujPrilDPH and copies the three data sets. Its mail goes with an empty subject and body.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrilDPH : public TStandardFormManager
{
public:
    TSpravaFormPrilDPH(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Reads "UdFirmy", "HlavaDPH", "RadkyPr" and "Editovat" from section "Start".
    void ZpracujINI() override;
    /// Opens the company, the rows and then the header, whose sum of the rows needs them open.
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLUdFirmy() const { return FXMLUdFirmy; }
    TClientDataSet* XMLHlavaDPH() const { return FXMLHlavaDPH; }
    TClientDataSet* XMLPrilDPH() const { return FXMLPrilDPH; }

private:
    std::string FUdFirmy;
    std::string FHlavaDPH;
    std::string FRadkyPril;
    TClientDataSet* FXMLUdFirmy = nullptr;
    TClientDataSet* FXMLHlavaDPH = nullptr;
    TClientDataSet* FXMLPrilDPH = nullptr;
};
