#pragma once
// TSpravaFormHlasZP: the manager of the health insurer's premium statement (key "HlasZP"), print only:
// the statement data set printed through the insurer's template "HlasZP<code>.fr3".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormHlasZP : public TStandardFormManager
{
public:
    TSpravaFormHlasZP(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Reads "HlZdrPoj", "Pojistovna" and "Editovat" from section "Start". The insurer's code, trimmed,
    /// must be letters and digits only (it becomes part of a file name): else 'Neplatný kód pojišťovny:
    /// "<code>"', and nothing opens.
    void ZpracujINI() override;
    /// Prints through the insurer's template.
    void Tisk() override;
    /// The template of the insurer: "HlasZP" + code + ".fr3".
    std::string NazevReportu() const;

    TClientDataSet* XMLHlasZP() const { return DataSet("HlZdrPoj"); }

private:
    std::string FPojistovna;
};
