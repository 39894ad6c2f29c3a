/*
 * Print-only manager driven entirely by a TTiskovyFormular description. Its Klic selects the INI
 * key, Sloupce the print columns, Titulek the window title, and Sablona with Odkaz the report. The
 * description is held by reference, so it must outlive the manager.
 */
#include "forms/tax/USpravaTiskovehoFormulare.h"

TSpravaTiskovehoFormulare::TSpravaTiskovehoFormulare(TfrmZorvanik* Form, const std::string& CestaINI,
                                                     const TTiskovyFormular& Popis)
    : TStandardFormManager(Form, CestaINI), FPopis(Popis)
{
}

void TSpravaTiskovehoFormulare::ZpracujINI()
{
    ReadKeys({{FPopis.Klic, &FSoubor}});
}

void TSpravaTiskovehoFormulare::NastavFormular()
{
    FXMLData = &OpenDataSet(FSoubor, FPopis.Sloupce);
    SetUpWindow(FPopis.Titulek, true, false);
}

void TSpravaTiskovehoFormulare::Tisk()
{
    PrintReport(FPopis.Sablona, {{FPopis.Odkaz, FXMLData}});
}

void TSpravaTiskovehoFormulare::KopieDat()
{
    CopyDataSets({FXMLData});
}
