#pragma once
// TSpravaFormOstatni: the print-only fallback manager: one data set ("SouborXML") printed through the
// template named by "Parametr", under the title "NazevFormulare".
#include "frame/TStandardFormManager.h"

class TSpravaFormOstatni : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    void NastavFormular() override;
    /// Reads the keys, then refuses a missing data file before a missing form type.
    void ZpracujINI() override;
    void Tisk() override;
    void KopieDat() override;

private:
    std::string NazevReportu() const { return FParametr + ".fr3"; }

    std::string FParametr;
    std::string FSouborXML;
    TClientDataSet* FDataXML = nullptr;
    std::string FNazevFormulare;
};
