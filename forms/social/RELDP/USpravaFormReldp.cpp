#include "forms/social/RELDP/USpravaFormReldp.h"

#include "forms/social/RELDP/UGenerujRELDP.h"
#include "forms/social/RELDP/UIniCSSZ.h"
#include "frame/TUserDialogs.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/PrivateFolder.h"
#include "platform/core/process/TProcess.h"
#include "platform/core/process/TTrustedProgram.h"
#include "platform/core/types/Exception.h"

#include <filesystem>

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
    .Uloz = UlozPres<TGenerujRELDP>(
        {{"EvListy", &TGenerujRELDP::FDataSetRELDP}, {"RadkyEL", &TGenerujRELDP::FDataSetRadkyRELDP}}),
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
    // The filler reads its files after the print has returned: a fresh folder of the clerk's own keeps
    // another window's print, or another clerk, from replacing them meanwhile.
    const TPrivateFolder slozka("reldp");
    Uloz(slozka.Path() + "reldp.xml");
    OtevriFormFiller(slozka.Path());
}

std::string TSpravaFormReldp::CestaFormFilleru(const std::string& Cesta)
{
    // A relative path is the program's own file, as cssz.ini lies beside the program; a bare name is a
    // program installed on PATH. Never the working folder: it holds the data, which anyone may have sent.
    if (Cesta.empty() || Cesta.front() == '/')
        return Cesta;
    if (!HasFolderPart(Cesta))
        return FindProgramOnPath(Cesta);
    return VeSlozceProgramu(Cesta);
}

void TSpravaFormReldp::OtevriFormFiller(const std::string& Slozka)
{
    const TIniCSSZ& ini = TIniCSSZ::Instance();
    const std::string cssz = VeSlozceProgramu("cssz.ini");
    if (!FileExists(cssz)) {
        // A FIFO or a folder at the name is there, only no file: the clerk would look for one in vain.
        std::error_code chyba;
        if (std::filesystem::exists(cssz, chyba)) {
            UserDialogs().ShowMessage(FForm,
                                      "Soubor " + cssz +
                                          " s cestou k programu pro vyplnění formuláře a k jeho šabloně "
                                          "nelze přečíst: není to obyčejný soubor. Požádejte správce "
                                          "programu, aby jej nahradil souborem s nastavením.");
            return;
        }
        UserDialogs().ShowMessage(FForm, "Soubor " + cssz +
                                             " s cestou k programu pro vyplnění formuláře a k jeho šabloně "
                                             "nebyl nalezen");
        return;
    }
    // Settings someone else could have written start nothing: the clerk would run that person's program.
    if (!ini.Chyba().empty()) {
        UserDialogs().ShowMessage(FForm, ini.Chyba());
        return;
    }
    const std::string pracovni = Slozka + "pracreldp.zfo";
    if (ini.CestaRELDP().empty()) {
        UserDialogs().ShowMessage(FForm, "V souboru " + cssz + " chybí klíč \"RELDP\" v sekci \"CSSZ\"");
    } else {
        // An absolute template path stands as written; a relative one is the program's own file.
        const std::string sablona =
            ini.CestaRELDP().front() == '/' ? ini.CestaRELDP() : VeSlozceProgramu(ini.CestaRELDP());
        try {
            WriteFileAtomically(pracovni, ReadFileBytes(sablona));
        } catch (const Exception& e) {
            UserDialogs().ShowMessage(FForm, "Nelze zkopírovat šablonu formuláře \"" + sablona + "\" do \"" +
                                                 pracovni + "\": " + e.Message());
        }
    }
    if (ini.CestaFormFiller().empty()) {
        UserDialogs().ShowMessage(FForm,
                                  "V souboru " + cssz + " chybí klíč \"Cesta\" v sekci \"FormFiller\"");
        return;
    }
    const std::string filler = CestaFormFilleru(ini.CestaFormFiller());
    // Opened once and judged with the folders on its way; what runs is the file judged.
    const TTrustedProgram program(filler);
    if (!program.Refusal().empty()) {
        UserDialogs().ShowMessage(FForm, program.Refusal());
        return;
    }
    if (filler.empty() || !StartDetached(program, {pracovni, Slozka + "reldp.xml"}))
        UserDialogs().ShowMessage(FForm, "Nelze spustit program pro vyplnění formuláře \"" +
                                             (filler.empty() ? ini.CestaFormFiller() : filler) + "\"");
}
