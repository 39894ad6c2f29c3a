#pragma once
// TSpravaFormDPH25: the manager of the VAT return (key "DPH"): opens the company data set, the return's
// header and its lines, prints them through "DPH.fr3", saves and mails "DPHDP3" through TGenerujDPH25 and
// copies the three data sets.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormDPH25 : public TStandardFormManager
{
public:
    TSpravaFormDPH25(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Reads "UdFirmy", "HlavaDPH", "TabDPH" and "Editovat" from section "Start".
    void ZpracujINI() override;
    /// Opens the three data sets in this order, with the print columns of the company and the header.
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLUdFirmy() const { return FXMLUdFirmy; }
    TClientDataSet* XMLHlavaDPH() const { return FXMLHlavaDPH; }
    TClientDataSet* XMLTabDPH() const { return FXMLTabDPH; }

private:
    std::string FUdFirmy;
    std::string FHlavaDPH;
    std::string FTabDPH;
    TClientDataSet* FXMLUdFirmy = nullptr;
    TClientDataSet* FXMLHlavaDPH = nullptr;
    TClientDataSet* FXMLTabDPH = nullptr;
};
