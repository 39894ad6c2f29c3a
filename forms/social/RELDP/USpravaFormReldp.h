#pragma once
// TSpravaFormReldp: the manager of the pension record sheets (key "RELDP"): opens the sheets and their lines
// linked by "Poradi", saves and mails "RELDP" through TGenerujRELDP, copies both data sets, and prints by
// handing the saved document and a copy of the form template to the outside form filler of "cssz.ini".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormReldp : public TStandardFormManager
{
public:
    using TStandardFormManager::TStandardFormManager;

    /// Reads "EvListy", "RadkyEL" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    /// Saves "reldp.xml" in the program folder and opens it in the form filler; a failed save starts nothing.
    void Tisk() override;
    void KopieDat() override;
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    /// The filler that cssz.ini's path names: an absolute path as it stands, a relative one in the program
    /// folder, a bare name through PATH's absolute entries ("" when none has it).
    static std::string CestaFormFilleru(const std::string& Cesta);

private:
    /// Copies the template to "pracreldp.zfo" and starts the filler on it and the document, without waiting;
    /// a failed copy or start is shown with what is missing, the copy's failure does not stop the start.
    void OtevriFormFiller();

    std::string FSouborRELDP;
    std::string FSouborRadkyRELDP;
    TClientDataSet* FXMLRELDP = nullptr;
    TClientDataSet* FXMLRadkyRELDP = nullptr;
};
