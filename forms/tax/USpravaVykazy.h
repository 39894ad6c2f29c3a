#pragma once
// TSpravaVykazy: the manager of the financial statements, the same for both decrees but for the template
// and the generator: opens "UdFirmy", "Vysledovka", "Aktiva" and "Pasiva", prints them, saves and mails
// "DPPDP9" and copies the four data sets. Made for TGenerujVykazy21 and TGenerujVykazyNe.
#include "frame/TStandardFormManager.h"

#include <string>

template <class TGenerator> class TSpravaVykazy : public TStandardFormManager
{
public:
    TSpravaVykazy(TfrmZorvanik* Form, const std::string& CestaINI, const char* Sablona);

    /// Reads "UdFirmy", "Vysledovka", "Aktiva", "Pasiva" and "Editovat" from section "Start".
    void ZpracujINI() override;
    /// Opens the four data sets in this order.
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

private:
    const char* FSablona;
    std::string FUdFirmy;
    std::string FVysledovka;
    std::string FAktiva;
    std::string FPasiva;
    TClientDataSet* FXMLUdFirmy = nullptr;
    TClientDataSet* FXMLVysledovka = nullptr;
    TClientDataSet* FXMLAktiva = nullptr;
    TClientDataSet* FXMLPasiva = nullptr;
};
