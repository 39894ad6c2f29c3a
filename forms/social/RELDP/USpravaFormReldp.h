#pragma once
// TSpravaFormReldp: the manager of the pension record sheets (key "RELDP"): the sheets and their lines
// linked by "Poradi", saved and mailed as "RELDP" through TGenerujRELDP (no schema is shipped that its
// documents pass), and printed by handing the saved document and a copy of the form template, both in a
// fresh folder of the clerk's own, to the outside form filler of "cssz.ini".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormReldp : public TStandardFormManager
{
public:
    TSpravaFormReldp(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Saves "reldp.xml" in a fresh private folder (NewPrivateFolder) and opens it in the form filler; a
    /// failed save starts nothing.
    void Tisk() override;

    /// The filler that cssz.ini's path names: an absolute path as it stands, a relative one in the program
    /// folder, a bare name through PATH's absolute entries ("" when none has it).
    static std::string CestaFormFilleru(const std::string& Cesta);

private:
    /// Copies the template to "pracreldp.zfo" beside the document in the folder and starts the filler on
    /// both, without waiting; a failed copy or start is shown with what is missing, the copy's failure does
    /// not stop the start. Settings or a filler that someone other than root and the clerk could have
    /// written, or a filler in a folder on whose way anyone else may write, are named and nothing is started.
    void OtevriFormFiller(const std::string& Slozka);
};
