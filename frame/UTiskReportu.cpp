#include "frame/UTiskReportu.h"

#include "frame/TUserDialogs.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/gui/report/TfrxReport.h"

TTiskReportu::TTiskReportu(QWidget* Sender, const std::string& NazevReportu)
    : FComponent(Sender), FReport(std::make_unique<TfrxReport>()), FNazevReportu(NazevReportu)
{
}

TTiskReportu::~TTiskReportu() = default;

void TTiskReportu::DalsiDataSet(const std::string& Nazev, TClientDataSet& DataSet)
{
    FReport->AddDataSet(Nazev, DataSet);
    FSeznamDataSet.push_back(Nazev);
}

void TTiskReportu::SetDataSet(TClientDataSet& Value)
{
    FReport->AddDataSet("Report", Value);
}

void TTiskReportu::NactiReport()
{
    // Templates copied from Windows may differ from the expected name in letter case only.
    const std::string cesta = ProgramFolder() + FNazevReportu;
    FReport->LoadFromFile(FindFileIgnoringCase(cesta).value_or(cesta));
}

void TTiskReportu::TiskReportu()
{
    FReport->PrepareReport();
    UserDialogs().Preview(FComponent, *FReport);
}

void TTiskReportu::DesignReportu()
{
    UserDialogs().Designer(FComponent, *FReport);
}
