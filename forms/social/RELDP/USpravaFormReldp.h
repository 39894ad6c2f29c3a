#pragma once
// TSpravaFormReldp: the manager of the pension record sheets (key "RELDP"): the sheets and their lines
// linked by "Poradi", saved and mailed as "RELDP" through TGenerujRELDP (no schema is shipped that its
// documents pass), and printed by handing the saved document and a copy of the form template to the
// outside form filler of "cssz.ini".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormReldp : public TStandardFormManager
{
public:
    TSpravaFormReldp(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Saves "reldp.xml" in the program folder and opens it in the form filler; a failed save starts nothing.
    void Tisk() override;

    /// The filler that cssz.ini's path names: an absolute path as it stands, a relative one in the program
    /// folder, a bare name through PATH's absolute entries ("" when none has it).
    static std::string CestaFormFilleru(const std::string& Cesta);

private:
    /// Copies the template to "pracreldp.zfo" and starts the filler on it and the document, without waiting;
    /// a failed copy or start is shown with what is missing, the copy's failure does not stop the start.
    void OtevriFormFiller();
};
