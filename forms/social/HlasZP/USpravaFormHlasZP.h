#pragma once
// TSpravaFormHlasZP: the manager of the health insurer's premium statement (key "HlasZP"), print only:
// opens the statement data set and prints it through the insurer's template "HlasZP<code>.fr3"; copies it.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasZP : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "HlZdrPoj", "Pojistovna" and "Editovat" from section "Start". The insurer's code, trimmed,
    /// must be letters and digits only (it becomes part of a file name): else 'Neplatný kód pojišťovny:
    /// "<code>"', and nothing opens.
    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;

    /// The template of the insurer: "HlasZP" + code + ".fr3".
    std::string NazevReportu() const;
    TClientDataSet* XMLHlasZP() const { return FXMLHlasZP; }

private:
    std::string FHlZdrPoj;
    std::string FPojistovna;
    TClientDataSet* FXMLHlasZP = nullptr;
};
