#pragma once
// TSpravaFormRegzec25: the manager of the registration for the monthly-report scheme (key "RegZec"): opens
// the registration data set, saves and mails "REGZEC" through TGenerujRegZec25 (each saved file checked
// against the authority's schema, a refusal shown and the file kept) and copies the data set. No print.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormRegzec25 : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "RegZec" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

private:
    std::string FRegZec;
    TClientDataSet* FXMLRegZec = nullptr;
};
