#pragma once
// TSpravaFormHlasVO25: the manager of the monthly premium statement (key "HlasVO25"): opens the statement
// and the employees' discounts, prints the statement through "HlasVO25.fr3", saves and mails "pvpoj"
// through TGenerujPrehledOSSZ25 and copies the statement.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasVO25 : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "HlasVO", "SlevySP" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    /// The statement only: the discounts are neither printed nor copied.
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLHlasVO() const { return FXMLHlasVO; }
    TClientDataSet* XMLSlevySP() const { return FXMLSlevySP; }

private:
    std::string FHlasVO;
    std::string FSlevySP;
    TClientDataSet* FXMLHlasVO = nullptr;
    TClientDataSet* FXMLSlevySP = nullptr;
};
