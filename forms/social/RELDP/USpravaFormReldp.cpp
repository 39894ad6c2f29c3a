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

} // namespace

void TSpravaFormReldp::ZpracujINI()
{
    ReadKeys({{"EvListy", &FSouborRELDP}, {"RadkyEL", &FSouborRadkyRELDP}});
}

void TSpravaFormReldp::NastavFormular()
{
    FXMLRELDP = &OpenDataSet(FSouborRELDP, "Poradi");
    FXMLRadkyRELDP = &OpenDataSet(FSouborRadkyRELDP, "Poradi", FXMLRELDP, "Poradi");
    SetUpWindow("Evidenční list", true, true);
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

void TSpravaFormReldp::KopieDat()
{
    CopyDataSets({FXMLRELDP, FXMLRadkyRELDP});
}

bool TSpravaFormReldp::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujRELDP>(Soubor, [this](TGenerujRELDP& generator) {
        generator.FDataSetRELDP = FXMLRELDP;
        generator.FDataSetRadkyRELDP = FXMLRadkyRELDP;
    });
}

std::string TSpravaFormReldp::SubjektMailu()
{
    return "Evidenční list důchodového pojištění";
}

std::string TSpravaFormReldp::TeloMailu()
{
    return "V příloze posílám RELDP v elektronické podobě";
}
