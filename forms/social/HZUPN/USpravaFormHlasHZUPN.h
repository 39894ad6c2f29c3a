#pragma once
// TSpravaFormHlasHZUPN: the manager of the end-of-incapacity report (key "HZUPN"): opens the report data set
// with its check boxes and worked days, prints it through "HZUPN.fr3", saves and mails "PodaniHZUPN"
// through TGenerujHZUPN and copies the data set.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasHZUPN : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "HlasHZUPN" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLHlaseni() const { return FXMLHlaseni; }

private:
    std::string FHlasHZUPN;
    TClientDataSet* FXMLHlaseni = nullptr;
};
