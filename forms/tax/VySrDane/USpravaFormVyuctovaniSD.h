#pragma once
// TSpravaFormVyuctovaniSD: the manager of the settlement of withholding tax (key "VySrDane"): opens the
// settlement data set with its print columns, prints it through "VySrDane.fr3", saves and mails "DPSVD2"
// through TGenerujVyuctovaniSD and copies the data set.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormVyuctovaniSD : public TStandardFormManager
{
public:
    TSpravaFormVyuctovaniSD(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Reads "SouborXML" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLVyucSrazDane() const { return FXMLVyucSrazDane; }

private:
    std::string FVyucSrazDane;
    TClientDataSet* FXMLVyucSrazDane = nullptr;
};
