#pragma once
// TTiskReportu: one print of a form: the form's open data sets linked to a template under fixed names, the
// template loaded from the program folder, then the preview or the designer. Lives for one print. Pictures
// the template names are taken from the program folder or the folder of the main window's parameter file.
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TClientDataSet;
class TfrxReport;

class TTiskReportu
{
public:
    /// Sender: the window the preview and the designer belong to (the main window gives the data folder, the
    /// real folder of its parameter file); NazevReportu: file name without folder.
    TTiskReportu(QWidget* Sender, const std::string& NazevReportu);
    ~TTiskReportu();
    TTiskReportu(const TTiskReportu&) = delete;
    TTiskReportu& operator=(const TTiskReportu&) = delete;

    /// Links the data set under Nazev; a name already linked raises the duplicate-name error.
    void DalsiDataSet(const std::string& Nazev, TClientDataSet& DataSet);
    /// Links the data set under "Report".
    void SetDataSet(TClientDataSet& Value);
    /// Loads the template from the program folder; a missing or damaged file leaves an empty report.
    void NactiReport();
    /// Prepares the report from the linked data sets and shows the preview (modal).
    void TiskReportu();
    /// Opens the designer over the template and its links (modal).
    void DesignReportu();

    TfrxReport& Report() { return *FReport; }
    /// The link names DalsiDataSet made, in order.
    const std::vector<std::string>& SeznamDataSet() const { return FSeznamDataSet; }

private:
    QWidget* FComponent;
    std::unique_ptr<TfrxReport> FReport;
    std::string FNazevReportu;
    std::vector<std::string> FSeznamDataSet;
};
