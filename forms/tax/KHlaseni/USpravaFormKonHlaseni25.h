#pragma once
// TSpravaFormKonHlaseni25: the manager of the VAT control statement (key "KHlaseni"): opens the company
// data set, the statement's header and its rows, saves and mails "DPHKH1" through TGenerujKonHlaseni25 and
// copies the three data sets. The statement has no printed form: the print button stays disabled.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormKonHlaseni25 : public TStandardFormManager
{
public:
    TSpravaFormKonHlaseni25(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Reads "UdFirmy", "HlavaDPH", "RadkyKHl" and "Editovat" from section "Start".
    void ZpracujINI() override;
    /// Opens the three data sets in this order; the print button disabled.
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLUdFirmy() const { return FXMLUdFirmy; }
    TClientDataSet* XMLHlavaDPH() const { return FXMLHlavaDPH; }
    TClientDataSet* XMLRadkyHlaseni() const { return FXMLRadkyHlaseni; }

private:
    std::string FUdFirmy;
    std::string FHlavaDPH;
    std::string FRadkyKHl;
    TClientDataSet* FXMLUdFirmy = nullptr;
    TClientDataSet* FXMLHlavaDPH = nullptr;
    TClientDataSet* FXMLRadkyHlaseni = nullptr;
};
