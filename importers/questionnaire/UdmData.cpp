/*
 * Holds the employee list as a client data set, opened from the file the command line points to.
 * From it, the module builds the list of employees to process. The main window shows the same data
 * set through dsSeznamZamestnancu.
 */
#include "importers/questionnaire/UdmData.h"

#include "frame/UFunkce.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/ini/TMemIniFile.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TFormatSettings.h"

#include <exception>
#include <utility>

TdmData::TdmData(std::vector<std::string> argumenty) : FArgumenty(std::move(argumenty))
{
    cdsSeznamZamestnancu.SetName("cdsSeznamZamestnancu");
    dsSeznamZamestnancu.setObjectName("dsSeznamZamestnancu");
}

TdmData::~TdmData()
{
    try {
        UlozSeznam();
    } catch (const std::exception&) {
        // The window saved the list before the hand-off and showed any failure then; a destructor has no
        // one left to tell.
    }
}

void TdmData::DataModuleCreate()
{
    // The file name is set before Open, which reads it.
    cdsSeznamZamestnancu.SetFileName(SouborSeznamZam());
    cdsSeznamZamestnancu.Open();
    // Fields are looked up, not required: a list without one of them still opens, just without
    // that width or title.
    if (TField* pole = cdsSeznamZamestnancu.FindField("DotaznikPDF"))
        pole->SetDisplayWidth(100);
    // The grid's column titles, in the clerk's words rather than the field names.
    for (const auto& [nazev, titulek] :
         {std::pair{"CisPrac", "Č. prac."}, {"PriJmeno", "Příjmení, jméno"}, {"DotaznikPDF", "Dotazník PDF"}})
        if (TField* pole = cdsSeznamZamestnancu.FindField(nazev))
            pole->SetDisplayLabel(titulek);
    // The data source is attached last, once the fields carry their widths and titles.
    dsSeznamZamestnancu.SetDataSet(&cdsSeznamZamestnancu);
}

std::string TdmData::KompletniCesta(const std::string& soubor)
{
    // For example, "SeznZam.000" is placed in the program folder, while a path that already names
    // a folder is kept as given.
    if (HasFolderPart(soubor))
        return soubor;
    return ProgramFolder() + soubor;
}

std::string TdmData::SouborSeznamZam() const
{
    if (FArgumenty.empty())
        return "SeznZam.000";
    const TMemIniFile ini(FArgumenty.front());
    return KompletniCesta(ini.ReadString("Start", "SeznamZam", ""));
}

TSeznamZamestnancu TdmData::SeznamDokumentu()
{
    TSeznamZamestnancu seznam;
    cdsSeznamZamestnancu.First();
    while (!cdsSeznamZamestnancu.Eof()) {
        const std::string pdf = cdsSeznamZamestnancu.FieldByName("DotaznikPDF")->AsString();
        // A path of blanks only counts as none, yet a real path is stored as read, untrimmed.
        if (!TFunkce::Trim(pdf).empty()) {
            const std::string text = cdsSeznamZamestnancu.FieldByName("CisPrac")->AsString();
            auto zamestnanec = std::make_unique<TDTO_Zamestnanec>();
            // One bad employee number stops the whole list, so nothing is processed.
            if (!TryStrToInt(text, zamestnanec->CisPrac))
                throw EConvertError("'" + text + "' není platné celé číslo");
            zamestnanec->DotaznikPDF = pdf;
            // What the list holds of the person, for the check that the questionnaire is theirs.
            for (const auto& [pole, hodnota] :
                 {std::pair{"PriJmeno", &zamestnanec->PriJmeno}, {"RodneCislo", &zamestnanec->RodneCislo}})
                if (const TField* field = cdsSeznamZamestnancu.FindField(pole))
                    *hodnota = field->AsString();
            // Without a PriJmeno or RodneCislo field the value stays empty, and the pairing check
            // does not compare an empty value.
            seznam.push_back(std::move(zamestnanec));
        }
        cdsSeznamZamestnancu.Next();
    }
    return seznam;
}

void TdmData::TrideniZamestnanci(const std::string& sloupec)
{
    // Replaces any previous ordering; the grid is then refreshed to show the new order.
    cdsSeznamZamestnancu.SetIndexFieldNames(sloupec);
    dsSeznamZamestnancu.Obnov();
}

void TdmData::UlozSeznam()
{
    if (cdsSeznamZamestnancu.Active()) {
        cdsSeznamZamestnancu.Close();
        dsSeznamZamestnancu.Obnov();
    }
}
