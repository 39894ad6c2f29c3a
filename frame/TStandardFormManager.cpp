#include "frame/TStandardFormManager.h"

#include "frame/UKopieClientDataSet.h"
#include "frame/UTiskReportu.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/ini/TMemIniFile.h"

#include <QPushButton>

#include <filesystem>

void TStandardFormManager::ReadKeys(std::initializer_list<TKey> keys)
{
    const TMemIniFile ini(FCestaINI);
    for (const TKey& key : keys) {
        *key.Field = ini.ReadString("Start", key.Name, key.Default);
        FKeyOfField[key.Field] = key.Name;
    }
    FEditovat = ini.ReadBool("Start", "Editovat", false);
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
        if (key == FKeyOfField.end() || FindFileIgnoringCase(cesta))
            throw;
        const std::string plna = std::filesystem::absolute(cesta).lexically_normal().string();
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
    FForm->btnKopie->setVisible(FEditovat);
    FForm->NastavNazevFormulare(title);
}

void TStandardFormManager::PrintReport(const std::string& templateName, std::initializer_list<TLink> links)
{
    TTiskReportu tisk(FForm, templateName);
    for (const TLink& link : links)
        tisk.DalsiDataSet(link.Name, *link.DataSet);
    tisk.NactiReport();
    if (FEditovat)
        tisk.DesignReportu();
    else
        tisk.TiskReportu();
}

void TStandardFormManager::CopyDataSets(std::initializer_list<TClientDataSet*> dataSets)
{
    for (TClientDataSet* dataSet : dataSets) {
        TKopieClientDataSet kopie(dataSet);
        kopie.Execute();
    }
}

void TStandardFormManager::NastavKrizekDleHodnoty(TClientDataSet& dataSet, const std::string& field,
                                                  bool condition)
{
    dataSet.FieldByName(field)->SetAsString(condition ? "X" : "");
}
