#include "forms/social/RELDP/USpravaFormReldp.h"

#include "forms/social/RELDP/UGenerujRELDP.h"
#include "forms/social/RELDP/UIniCSSZ.h"
#include "frame/TUserDialogs.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/process/TProcess.h"

#include <filesystem>
#include <system_error>

namespace {

std::string VeSlozceProgramu(const std::string& Soubor)
{
    return IncludeTrailingPathDelimiter(ProgramFolder()) + Soubor;
}

const TPopisFormulare PopisReldp{
    .Klic = "RELDP",
    .Titulek = "Evidenční list",
    .DataSety = {{.Klic = "EvListy", .IndexFields = "Poradi"},
                 {.Klic = "RadkyEL", .IndexFields = "Poradi", .Master = "EvListy", .MasterFields = "Poradi"}},
    .Uloz = UlozPres<TGenerujRELDP, &TGenerujRELDP::FDataSetRELDP, &TGenerujRELDP::FDataSetRadkyRELDP>,
    .Predmet = "Evidenční list důchodového pojištění",
    .Telo = "V příloze posílám RELDP v elektronické podobě",
};

} // namespace

TSpravaFormReldp::TSpravaFormReldp(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisReldp)
{
}

void TSpravaFormReldp::Tisk()
{
    Uloz(VeSlozceProgramu("reldp.xml"));
    OtevriFormFiller();
}

void TSpravaFormReldp::OtevriFormFiller()
{
    const TIniCSSZ& ini = TIniCSSZ::Instance();
    // An absolute template path stands as written; a relative one is the program's own file.
    std::filesystem::path sablona(ini.CestaRELDP());
    if (!sablona.is_absolute())
        sablona = VeSlozceProgramu(ini.CestaRELDP());
    const std::string pracovni = VeSlozceProgramu("pracreldp.zfo");
    std::error_code chyba;
    if (!std::filesystem::copy_file(sablona, pracovni, std::filesystem::copy_options::overwrite_existing,
                                    chyba))
        UserDialogs().ShowMessage(FForm, "Nelze zkopírovat šablonu formuláře \"" + sablona.string() +
                                             "\" do \"" + pracovni + "\"");
    if (ini.CestaFormFiller().empty() ||
        !StartDetached(ini.CestaFormFiller(), {pracovni, VeSlozceProgramu("reldp.xml")}, false))
        UserDialogs().ShowMessage(FForm, "Nelze spustit program pro vyplnění formuláře \"" +
                                             ini.CestaFormFiller() + "\"");
}
