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
//       .Uloz = UlozPres<TGenerujDPH25>({{"UdFirmy", &TGenerujDPH25::FDataSetUdFirmy},
//                                        {"HlavaDPH", &TGenerujDPH25::FDataSetHlavaDPH},
//                                        {"TabDPH", &TGenerujDPH25::FDataSetTabDPH}}),
//       .Predmet = "Přiznání k DPH",
//       .Telo = "V příloze posílám přiznání k DPH v elektronické podobě",
//       .Schema = {"dphdp3_epo2.xsd"},
//   };
//   TSpravaFormDPH25::TSpravaFormDPH25(TfrmZorvanik* Form, const std::string& CestaINI)
//       : TStandardFormManager(Form, CestaINI, PopisDPH25) {}
//
// Each generator field names the data set it receives by its key, so the order of .DataSety is the
// parameter file's and the template's business alone; a key that the description lacks, or a data set
// that no field receives, stops the manager as it is made (ZkontrolujPopis).
//
// Names: the platform's plumbing is English (ReadKeys, OpenDataSet, PrintReport); what a form's author
// writes (the description, its data sets, print columns, UlozPres) and the design's names (ZpracujINI,
// KopieDat, Uloz) are Czech.
//
// A form that does more overrides that step alone (PrilDPH's NastavFormular, RELDP's Tisk, JMHZ's Uloz).
// The recipe, file by file, is in README.md ("Adding or updating a form"); the all-forms test
// (tests/apps/Formulare_test.cpp) fails, naming the file to add, until the form has all of them.
#include "frame/TPopisFormulare.h"
#include "frame/USpravaFormAbstract.h"
#include "frame/UTiskoveSloupce.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TClientDataSet;

class TStandardFormManager : public TSpravaFormAbstract
{
public:
    /// Checks the description (ZkontrolujPopis) and keeps it; it outlives the manager (a form's constant).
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
    /// A copy of every data set the description copies, in their order.
    void KopieDat() override;
    /// The description's save call; a print-only form writes nothing and returns true.
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;
    /// The data sets' files and those of the further keys that ReadKeys was told name a file.
    std::vector<std::string> SouboryDat() const override;

    const TPopisFormulare& Popis() const { return *FPopis; }
    bool Editovat() const { return FEditovat; }
    /// The open data set named by the key in the description; nullptr before the set-up opened it.
    TClientDataSet* DataSet(const std::string& Klic) const;
    /// The open data set at the description's position, for a manager whose own code walks them in order.
    TClientDataSet* DataSet(std::size_t Index) const { return FDataSety.at(Index); }

    /// Checks a filing its generator has saved against the description's schema, when it names one: a
    /// refused file stays, its findings are shown, and false is returned.
    bool ZkontrolujUlozeny(const std::string& Soubor);
    /// A message box over the window.
    void Oznam(const std::string& Zprava) const;

protected:
    struct TKey
    {
        const char* Name;
        std::string* Field;
        const char* Default = "";
        bool Soubor = false; // names a file the form reads or writes (SouboryDat)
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

    bool FEditovat = false;
    /// The description's data sets once opened, in its order (nullptr until then); owned by the window.
    std::vector<TClientDataSet*> FDataSety;

private:
    const TPopisFormulare* FPopis;
    std::vector<std::string> FSoubory; // the data sets' file names as the parameter file gives them
    std::map<const std::string*, std::string> FKeyOfField;
    std::vector<const std::string*> FDalsiSoubory; // fields of the further keys that name files
};

/// One field of a generator and the key of the description's data set it receives.
template <class TGenerator> struct TVazbaDataSetu
{
    const char* Klic;
    TClientDataSet* TGenerator::*Pole;
};

/// The save call of a description: a TGenerator made with its defaults, each bound field given the
/// manager's data set of its key, Generuj, the generator's own Uloz, then the manager's check of the saved
/// file against the schema. Nothing is written when Generuj fails.
template <class TGenerator> TUlozFormular UlozPres(std::initializer_list<TVazbaDataSetu<TGenerator>> Vazby)
{
    std::vector<std::string> klice;
    for (const auto& vazba : Vazby)
        klice.push_back(vazba.Klic);
    auto volani = [vazby = std::vector<TVazbaDataSetu<TGenerator>>(Vazby)](TStandardFormManager& Sprava,
                                                                           const std::string& Soubor) {
        auto generator = std::make_unique<TGenerator>();
        for (const auto& vazba : vazby)
            (*generator).*(vazba.Pole) = Sprava.DataSet(vazba.Klic);
        generator->Generuj();
        generator->Uloz(Soubor);
        return Sprava.ZkontrolujUlozeny(Soubor);
    };
    return TUlozFormular(std::move(volani), std::move(klice));
}
