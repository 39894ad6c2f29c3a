/*
 * Sets up a print-only manager whose template name comes from the insurer code read in ZpracujINI.
 * NazevReportu and Tisk use the code stored there, so ZpracujINI has to run before printing.
 */
#include "forms/social/HlasZP/USpravaFormHlasZP.h"

#include "forms/social/HlasZP/UTiskoveSloupceHlasZP.h"
#include "frame/UFunkce.h"
#include "platform/core/types/Exception.h"

#include <algorithm>

namespace {

const TPopisFormulare PopisHlasZP{
    .Klic = "HlasZP",
    .Titulek = "Přehled o výši pojistného",
    .DataSety = {{"HlZdrPoj", "HlasZP", &TiskoveSloupceHlasZP}},
};

} // namespace

TSpravaFormHlasZP::TSpravaFormHlasZP(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisHlasZP)
{
}

namespace {

bool JePismenoNeboCislice(char znak)
{
    return (znak >= '0' && znak <= '9') || (znak >= 'A' && znak <= 'Z') || (znak >= 'a' && znak <= 'z');
}

} // namespace

// The stored code is the trimmed one: " 111 " becomes "111" and Tisk prints "HlasZP111.fr3". A
// blank code, or one with a space, dot or slash inside, throws.
void TSpravaFormHlasZP::ZpracujINI()
{
    ReadKeys({{"Pojistovna", &FPojistovna}});
    const std::string kod = TFunkce::Trim(FPojistovna);
    if (kod.empty() || !std::all_of(kod.begin(), kod.end(), JePismenoNeboCislice))
        throw Exception("Neplatný kód pojišťovny: \"" + FPojistovna + "\"");
    FPojistovna = kod;
}

std::string TSpravaFormHlasZP::NazevReportu() const
{
    return "HlasZP" + FPojistovna + ".fr3";
}

void TSpravaFormHlasZP::Tisk()
{
    PrintReport(NazevReportu(), Links());
}
