#include "frame/TStandardFormManager.h"

#include "frame/UKopieClientDataSet.h"
#include "frame/UTiskReportu.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/ini/TMemIniFile.h"

#include <QPushButton>

void TStandardFormManager::ReadKeys(std::initializer_list<TKey> keys)
{
    const TMemIniFile ini(FCestaINI);
    for (const TKey& key : keys)
        *key.Field = ini.ReadString("Start", key.Name, key.Default);
    FEditovat = ini.ReadBool("Start", "Editovat", false);
}

TClientDataSet& TStandardFormManager::OpenDataSet(const std::string& soubor, TDataSetHook addColumns,
                                                  TDataSetHook calcFields)
{
    TClientDataSet& dataSet = FForm->Vlastni(std::make_unique<TClientDataSet>());
    dataSet.SetFileName(KompletniCesta(soubor));
    if (addColumns) {
        dataSet.BeforeOpen = [addColumns = std::move(addColumns)](TClientDataSet& d) {
            d.FieldDefs().Update();
            d.CreateFields();
            addColumns(d);
        };
    }
    if (calcFields)
        dataSet.OnCalcFields = std::move(calcFields);
    dataSet.Open();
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
