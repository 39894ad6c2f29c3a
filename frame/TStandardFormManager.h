#pragma once
// TStandardFormManager: the pattern that every form manager follows, done from the form's description
// (TPopisFormulare): read the form's keys, open its data sets under the window with their print columns,
// set the title and the buttons, print through the template with the data sets' links, save through the
// description's generator call and check the filing against its schema, copy the input data sets, give the
// mail texts. The window refuses every button while the set-up has not succeeded, so a manager needs no
// guard of its own.
//
// A form is its description, its generator and its manager class, whose constructor passes the
// description (forms/tax/DPH/USpravaFormDPH25.cpp):
//
//   const TPopisFormulare PopisDPH25{
//       .Klic = "DPH",
//       .Titulek = "Přiznání k DPH",
//       .DataSety = {{"UdFirmy", "UdFirmy", &TiskoveSloupceFirmy},
//                    {"HlavaDPH", "HlavaDPH", &TiskoveSloupceDPH25Hlava},
//                    {"TabDPH", "TabDPH"}},
//       .Sablona = "DPH.fr3",
//       .Uloz = UlozPres<TGenerujDPH25, &TGenerujDPH25::FDataSetUdFirmy, &TGenerujDPH25::FDataSetHlavaDPH,
//                        &TGenerujDPH25::FDataSetTabDPH>,
//       .Predmet = "Přiznání k DPH",
//       .Telo = "V příloze posílám přiznání k DPH v elektronické podobě",
//       .Schema = {"dphdp3_epo2.xsd"},
//   };
//   TSpravaFormDPH25::TSpravaFormDPH25(TfrmZorvanik* Form, const std::string& CestaINI)
//       : TStandardFormManager(Form, CestaINI, PopisDPH25) {}
//
// A form that does more overrides that step alone (PrilDPH's NastavFormular, RELDP's Tisk, JMHZ's Uloz).
// The recipe, file by file, is in README.md ("Adding or updating a form"); the all-forms test
// (tests/apps/Formulare_test.cpp) fails until the form has its row and its example.
#include "frame/TPopisFormulare.h"
#include "frame/USpravaFormAbstract.h"
#include "frame/UTiskoveSloupce.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TClientDataSet;
class TXmlDocument;

class TStandardFormManager : public TSpravaFormAbstract
{
public:
    /// A manager done from the description, which outlives it (a form's constant).
    TStandardFormManager(TfrmZorvanik* Form, const std::string& CestaINI, const TPopisFormulare& Popis);
    /// A manager that describes nothing and overrides every step (the fallback).
    TStandardFormManager(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Reads the data sets' keys in their order, then "Editovat".
    void ZpracujINI() override;
    /// Opens the data sets in their order, then sets up the window from the description.
    void NastavFormular() override;
    /// Prints the template through the links of the data sets that have one, in their order; a form
    /// without a template raises the abstract-method error.
    void Tisk() override;
    /// A copy of every data set, in their order.
    void KopieDat() override;
    /// The description's save call; a print-only form writes nothing and returns true.
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    const TPopisFormulare& Popis() const { return *FPopis; }
    bool Editovat() const { return FEditovat; }
    /// The open data set named by the key in the description; nullptr before the set-up opened it.
    TClientDataSet* DataSet(const std::string& Klic) const;
    /// The open data set at the description's position; nullptr before the set-up opened it.
    TClientDataSet* DataSet(std::size_t Index) const { return FDataSety.at(Index); }

    /// Saves the document (a complete file or none) and, when the description names a schema, checks the
    /// saved file against it: a refused file stays, its findings are shown, and false is returned.
    bool UlozDokument(const TXmlDocument& Dokument, const std::string& Soubor);
    /// As above, with the file written by UlozSoubor.
    bool UlozDokument(const std::function<void(const std::string&)>& UlozSoubor, const std::string& Soubor);
    /// A message box over the window.
    void Oznam(const std::string& Zprava) const;

protected:
    struct TKey
    {
        const char* Name;
        std::string* Field;
        const char* Default = "";
    };
    /// Reads the data sets' keys of the description, then each further key of section "Start" as text
    /// (empty unless the key names a default) into its field, then "Editovat" as a whole number (0 false,
    /// any other true; missing or not a number false) into FEditovat. Checks nothing.
    void ReadKeys(std::initializer_list<TKey> keys);

    /// Opens every data set of the description in its order (OpenDataSetOf).
    void OpenDataSets();
    /// Opens the description's data set at the position, over its file, with its print columns (or the
    /// ones given), its sort order and its master, which must be open already.
    TClientDataSet& OpenDataSetOf(std::size_t Index, const TTiskoveSloupce* Sloupce = nullptr);

    /// A client data set owned by the window over KompletniCesta(soubor), opened, with the print columns
    /// when given. A file that does not exist is named with its full path and, for a field that ReadKeys
    /// filled, the key that names it.
    TClientDataSet& OpenDataSet(const std::string& soubor, const TTiskoveSloupce* sloupce = nullptr);
    /// As above, sorted by the index fields (";"-separated) and, with a master, showing only the rows that
    /// match the master's current row in masterFields (the data set's fields of the same names, or its
    /// index fields where they name its key differently).
    TClientDataSet& OpenDataSet(const std::string& soubor, const std::string& indexFieldNames,
                                TClientDataSet* master = nullptr, const std::string& masterFields = "",
                                const TTiskoveSloupce* sloupce = nullptr);
    /// The window after the data sets are open: print button, save and e-mail buttons, the copy button
    /// visible exactly when "Editovat" is set, and the form's title.
    void SetUpWindow(const std::string& title, bool print, bool saveAndMail);

    struct TLink
    {
        std::string Name;
        TClientDataSet* DataSet;
    };
    /// One print: template from the program folder, the links in order, the designer when "Editovat" is set,
    /// else the preview; everything of the print is freed on the way out.
    void PrintReport(const std::string& templateName, const std::vector<TLink>& links);
    /// The description's links, in the data sets' order.
    std::vector<TLink> Links() const;

    /// KopieDat's body: a copy of each data set beside its file ("Kopie" + name), in the order given.
    void CopyDataSets(std::initializer_list<TClientDataSet*> dataSets);

    /// A check-box column: "X" when the condition holds, else an empty text.
    static void NastavKrizekDleHodnoty(TClientDataSet& dataSet, const std::string& field, bool condition);

    bool FEditovat = false;
    /// The description's data sets once opened, in its order (nullptr until then); owned by the window.
    std::vector<TClientDataSet*> FDataSety;

private:
    const TPopisFormulare* FPopis;
    std::vector<std::string> FSoubory; // the data sets' file names as the parameter file gives them
    std::map<const std::string*, std::string> FKeyOfField;
};

/// The save call of a description: a TGenerator made with its defaults, its data-set fields filled from
/// the manager's data sets in the description's order, Generuj, then the manager's UlozDokument with the
/// generator's own Uloz writing the file. Nothing is written when Generuj fails.
template <class TGenerator, auto... DataSetFields>
bool UlozPres(TStandardFormManager& Sprava, const std::string& Soubor)
{
    auto generator = std::make_unique<TGenerator>();
    std::size_t index = 0;
    ((((*generator).*DataSetFields) = Sprava.DataSet(index++)), ...);
    generator->Generuj();
    return Sprava.UlozDokument([&generator](const std::string& soubor) { generator->Uloz(soubor); }, Soubor);
}
