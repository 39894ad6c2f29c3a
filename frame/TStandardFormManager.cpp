/*
 * Runs a form from its TPopisFormulare. ReadKeys takes the data files' names from section "Start"
 * of the parameter file, NastavFormular opens every data set and sets up the buttons, and Tisk,
 * Uloz, KopieDat and the mail texts read the same description. FSoubory and FDataSety hold one
 * entry per described data set, at that set's index in the description. FKeyOfField maps the
 * address of each file-name field to its key, so that a failed open can name the key.
 */
#include "frame/TStandardFormManager.h"

#include "frame/TUserDialogs.h"
#include "frame/UKopieClientDataSet.h"
#include "frame/UTiskReportu.h"
#include "frame/UValidaceXML.h"
#include "frame/UZaznamPuvodu.h"
#include "frame/UZnakMimoXML.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/ini/TMemIniFile.h"
#include "platform/core/xml/EXmlForbiddenCharacter.h"

#include <QPushButton>

#include <filesystem>

namespace {

// The fallback describes nothing of its own.
const TPopisFormulare PopisBezFormulare{.Klic = "", .Titulek = ""};

} // namespace

TStandardFormManager::TStandardFormManager(TfrmZorvanik* Form, const std::string& CestaINI,
                                           const TPopisFormulare& Popis)
    : TSpravaFormAbstract(Form, CestaINI), FDataSety(Popis.DataSety.size(), nullptr), FPopis(&Popis),
      FSoubory(Popis.DataSety.size())
{
    // A faulty description throws here, before any file is read or opened, and no manager is made.
    ZkontrolujPopis(Popis);
}

// For managers that describe nothing: with no data sets, no template and no save call, Tisk and
// Uloz fall back to the base class.
TStandardFormManager::TStandardFormManager(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisBezFormulare)
{
}

// Must run before OpenDataSets: FSoubory starts with empty names, and the key names recorded here
// are the ones OpenDataSet's error messages quote.
void TStandardFormManager::ReadKeys(std::initializer_list<TKey> keys)
{
    const TMemIniFile ini(FCestaINI);
    auto read = [&](const char* name, std::string* field, const char* fallback) {
        *field = ini.ReadString("Start", name, fallback);
        // Keyed by the field's address, so a later look-up finds it only when OpenDataSet gets the
        // field itself, not a copy; nothing here resizes FSoubory after construction.
        FKeyOfField[field] = name;
    };
    for (std::size_t i = 0; i < FSoubory.size(); ++i)
        read(FPopis->DataSety[i].Klic, &FSoubory[i], "");
    FDalsiSoubory.clear();
    for (const TKey& key : keys) {
        read(key.Name, key.Field, key.Default);
        if (key.Soubor)
            FDalsiSoubory.push_back(key.Field);
    }
    FEditovat = ini.ReadBool("Start", "Editovat", false);
}

// Description files come first, then the extra file keys, each made a full path; an empty name
// adds nothing.
std::vector<std::string> TStandardFormManager::SouboryDat() const
{
    std::vector<std::string> soubory;
    for (const std::string& soubor : FSoubory)
        if (!soubor.empty())
            soubory.push_back(KompletniCesta(soubor));
    for (const std::string* soubor : FDalsiSoubory)
        if (!soubor->empty())
            soubory.push_back(KompletniCesta(*soubor));
    return soubory;
}

void TStandardFormManager::ZpracujINI()
{
    ReadKeys({});
}

void TStandardFormManager::NastavFormular()
{
    OpenDataSets();
    // The data sets open before the window is set up; save and e-mail are enabled only when the
    // description has a save call.
    SetUpWindow(FPopis->Titulek, FPopis->Tisk, static_cast<bool>(FPopis->Uloz));
}

void TStandardFormManager::OpenDataSets()
{
    // In description order, which ZkontrolujPopis has checked puts every master before its
    // details, so the master's slot is already filled when a detail looks it up.
    for (std::size_t i = 0; i < FDataSety.size(); ++i)
        OpenDataSetOf(i);
}

TClientDataSet& TStandardFormManager::OpenDataSetOf(std::size_t Index, const TTiskoveSloupce* Sloupce)
{
    const TDataSetFormulare& popis = FPopis->DataSety.at(Index);
    TClientDataSet* master = popis.Master ? FDataSety.at(FPopis->IndexDataSetu(popis.Master)) : nullptr;
    // Passes the stored name itself, so OpenDataSet can find its key; Sloupce, when given,
    // overrides the description's print columns.
    FDataSety[Index] = &OpenDataSet(FSoubory.at(Index), popis.IndexFields, master, popis.MasterFields,
                                    Sloupce ? Sloupce : popis.Sloupce);
    return *FDataSety[Index];
}

TClientDataSet* TStandardFormManager::DataSet(const std::string& Klic) const
{
    return FDataSety.at(FPopis->IndexDataSetu(Klic));
}

std::vector<TStandardFormManager::TLink> TStandardFormManager::Links() const
{
    std::vector<TLink> links;
    for (std::size_t i = 0; i < FDataSety.size(); ++i)
        if (FPopis->DataSety[i].Odkaz)
            links.push_back({FPopis->DataSety[i].Odkaz, FDataSety[i]});
    return links;
}

void TStandardFormManager::Tisk()
{
    if (!FPopis->Sablona)
        TSpravaFormAbstract::Tisk();
    else
        PrintReport(FPopis->Sablona, Links());
}

void TStandardFormManager::KopieDat()
{
    // Each data set whose description leaves Kopie true is copied; Kopie defaults to true, so a
    // set is skipped only when it is marked false.
    for (std::size_t i = 0; i < FDataSety.size(); ++i)
        if (FPopis->DataSety[i].Kopie)
            TKopieClientDataSet(FDataSety[i]).Execute();
}

bool TStandardFormManager::Uloz(const std::string& Soubor)
{
    if (!FPopis->Uloz)
        return TSpravaFormAbstract::Uloz(Soubor);
    // The generator's writers record which data row filled which element, for the schema's findings.
    TZaznamPuvodu puvod;
    // Both live outside the try, so the catch can still read what was recorded up to the forbidden
    // character.
    const TAktivniZaznamPuvodu aktivni(puvod);
    try {
        return FPopis->Uloz(*this, Soubor);
    } catch (const EXmlForbiddenCharacter& e) {
        throw Exception(ZpravaZnakuMimoXML(e, &puvod));
    }
}

bool TStandardFormManager::ZkontrolujUlozeny(const std::string& Soubor)
{
    if (FPopis->Schema.Xsd.empty())
        return true;
    return ZkontrolujUlozenyXML(
        Soubor, FPopis->Schema.Xsd, FPopis->Schema.Namespace,
        [this](const std::string& zprava) { Oznam(zprava); }, AktivniZaznamPuvodu());
}

void TStandardFormManager::Oznam(const std::string& Zprava) const
{
    UserDialogs().ShowMessage(FForm, Zprava);
}

std::string TStandardFormManager::SubjektMailu()
{
    return FPopis->Predmet;
}

std::string TStandardFormManager::TeloMailu()
{
    return FPopis->Telo;
}

TClientDataSet& TStandardFormManager::OpenDataSet(const std::string& soubor, const TTiskoveSloupce* sloupce)
{
    return OpenDataSet(soubor, "", nullptr, "", sloupce);
}

TClientDataSet& TStandardFormManager::OpenDataSet(const std::string& soubor,
                                                  const std::string& indexFieldNames, TClientDataSet* master,
                                                  const std::string& masterFields,
                                                  const TTiskoveSloupce* sloupce)
{
    // Handed to the form as a unique_ptr; the manager keeps only the reference.
    TClientDataSet& dataSet = FForm->Vlastni(std::make_unique<TClientDataSet>());
    const std::string cesta = KompletniCesta(soubor);
    dataSet.SetFileName(cesta);
    if (sloupce)
        NastavTiskoveSloupce(dataSet, *sloupce);
    if (!indexFieldNames.empty())
        dataSet.SetIndexFieldNames(indexFieldNames);
    try {
        dataSet.Open();
    } catch (const Exception&) {
        // A clerk fixes a missing file in the parameter file: say which file and which key names it.
        const auto key = FKeyOfField.find(&soubor);
        // An empty or whitespace-only name read for a known key means the key is absent: a key
        // missing from "Start" reads as "", find_first_not_of returns npos, and the message names
        // the key instead of a file.
        if (key != FKeyOfField.end() && soubor.find_first_not_of(" \t") == std::string::npos)
            throw Exception("V souboru s parametry chybí klíč " + key->second);
        // A name that ReadKeys did not record, or a file that FindFileIgnoringCase finds, rethrows
        // the original exception unchanged.
        if (key == FKeyOfField.end() || FindFileIgnoringCase(cesta))
            throw;
        const std::string plna = std::filesystem::absolute(cesta).lexically_normal().string();
        // A FIFO, a folder or a device at the name keeps its reason: the clerk sees a file there.
        std::error_code chyba;
        // The error_code overload keeps exists from throwing while this handler is building its
        // message.
        if (std::filesystem::exists(cesta, chyba))
            throw Exception(
                "Soubor " + plna + " (klíč " + key->second +
                ") nelze otevřít: není to obyčejný soubor. Nechte mzdovou aplikaci připravit data "
                "znovu, nebo v souboru s parametry opravte klíč " +
                key->second + ".");
        throw Exception("Soubor " + plna + " (klíč " + key->second + ") nelze otevřít");
    }
    if (master) {
        dataSet.SetMasterFields(masterFields);
        dataSet.SetMasterSource(master);
    }
    return dataSet;
}

void TStandardFormManager::SetUpWindow(const std::string& title, bool print, bool saveAndMail)
{
    FForm->btnTisk->setEnabled(print);
    FForm->btnUlozit->setEnabled(saveAndMail);
    FForm->btnEMail->setEnabled(saveAndMail);
    // The copy button shows only in edit mode; save and e-mail always share one flag.
    FForm->btnKopie->setVisible(FEditovat);
    FForm->NastavNazevFormulare(title);
}

void TStandardFormManager::PrintReport(const std::string& templateName, const std::vector<TLink>& links)
{
    TTiskReportu tisk(FForm, templateName);
    for (const TLink& link : links)
        tisk.DalsiDataSet(link.Name, *link.DataSet);
    tisk.NactiReport();
    // Edit mode opens the designer on the loaded report instead of printing it.
    if (FEditovat)
        tisk.DesignReportu();
    else
        tisk.TiskReportu();
}
