#include "frame/UTiskReportu.h"

#include "frame/TUserDialogs.h"
#include "frame/UfrmZorvanik.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrxReport.h"

#include <QLabel>
#include <QWidget>

#include <climits>
#include <cstdlib>

TTiskReportu::TTiskReportu(QWidget* Sender, const std::string& NazevReportu)
    : FComponent(Sender), FReport(std::make_unique<TfrxReport>()), FNazevReportu(NazevReportu)
{
    // The preview and its PDF bear the form's whole title (the window's label holds it cut, whole in the
    // tooltip, when it does not fit); its messages go through the program's message box.
    if (FComponent)
        if (const auto* nazev = FComponent->findChild<QLabel*>("labNazevFormulare"))
            FReport->SetTitle(nazev->toolTip().isEmpty() ? nazev->text() : nazev->toolTip());
    FReport->SetMessageBox(
        [](QWidget* parent, const QString& text) { UserDialogs().ShowMessage(parent, text.toStdString()); });
    // Pictures the template names without a folder lie with the data: in the real folder of the window's
    // parameter file, wherever the program was started.
    if (const auto* okno = dynamic_cast<const TfrmZorvanik*>(FComponent)) {
        char skutecna[PATH_MAX];
        if (::realpath(okno->CestaINI().c_str(), skutecna))
            FReport->SetDataFolder(ExtractFilePath(skutecna));
    }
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
    // The name may come from a parameter file: a folder in it would reach templates outside the program.
    if (FNazevReportu.find_first_of("/\\") != std::string::npos || FNazevReportu == ".." ||
        FNazevReportu == ".")
        throw Exception("Šablonu reportu \"" + FNazevReportu +
                        "\" nelze načíst: název nesmí obsahovat složku, šablony jsou jen ve složce programu");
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
