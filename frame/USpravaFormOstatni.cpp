/*
 * The fallback manager reads its keys, opens the one data set, and prints it through the template
 * named after the form type, or copies it.
 */
#include "frame/USpravaFormOstatni.h"

#include "frame/UKopieClientDataSet.h"

void TSpravaFormOstatni::ZpracujINI()
{
    ReadKeys({{"SouborXML", &FSouborXML, "", true},
              {"Parametr", &FParametr},
              {"NazevFormulare", &FNazevFormulare, "Tisk formuláře"}});
    // The checks run in this order, so a file missing both keys reports the missing data file.
    if (FSouborXML.empty())
        throw Exception("Není definován soubor se vstupními daty");
    if (FParametr.empty())
        throw Exception("Není definován typ formuláře");
}

void TSpravaFormOstatni::NastavFormular()
{
    FDataXML = &OpenDataSet(FSouborXML);
    SetUpWindow(FNazevFormulare, true, false);
}

void TSpravaFormOstatni::Tisk()
{
    PrintReport(NazevReportu(), {{"Report", FDataXML}});
}

void TSpravaFormOstatni::KopieDat()
{
    TKopieClientDataSet(FDataXML).Execute();
}
