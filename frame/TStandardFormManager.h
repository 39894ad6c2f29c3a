#pragma once
// TStandardFormManager: the pattern that every form manager follows, as reusable steps: read the form's
// keys, open its data sets under the window with their print columns, set the title and the buttons, print
// through a template with named links, save through a generator, copy the input data sets. The window
// refuses every button while the set-up has not succeeded, so a manager needs no guard of its own.
//
// A form is its manager and its generator. The VAT return's manager is the one to copy
// (forms/tax/DPH/USpravaFormDPH25.cpp):
//
//   void TSpravaFormDPH25::ZpracujINI()
//   {
//       ReadKeys({{"UdFirmy", &FUdFirmy}, {"HlavaDPH", &FHlavaDPH}, {"TabDPH", &FTabDPH}});
//   }
//   void TSpravaFormDPH25::NastavFormular()
//   {
//       FXMLUdFirmy = &OpenDataSet(FUdFirmy, &TiskoveSloupceFirmy);
//       FXMLHlavaDPH = &OpenDataSet(FHlavaDPH, &TiskoveSloupceDPH25Hlava);
//       FXMLTabDPH = &OpenDataSet(FTabDPH);
//       SetUpWindow("Přiznání k DPH", true, true);
//   }
//   void TSpravaFormDPH25::Tisk()
//   {
//       PrintReport("DPH.fr3", {{"UdFirmy", FXMLUdFirmy}, {"HlavaDPH", FXMLHlavaDPH}, {"TabDPH",
//       FXMLTabDPH}});
//   }
//   bool TSpravaFormDPH25::Uloz(const std::string& Soubor)
//   {
//       return SaveThrough<TGenerujDPH25>(Soubor, [this](TGenerujDPH25& generator) {
//           generator.FDataSetUdFirmy = FXMLUdFirmy;
//           ...
//       });
//   }
//   void TSpravaFormDPH25::KopieDat() { CopyDataSets({FXMLUdFirmy, FXMLHlavaDPH, FXMLTabDPH}); }
//   std::string TSpravaFormDPH25::SubjektMailu() { return "Přiznání k DPH"; }
//
// It is registered in its row of the registration table (apps/URegistraceSprav.cpp), gets a template in
// templates/, an example in examples/<key>/ and a row in the form test (tests/forms/Formulare_test.cpp).
#include "frame/USpravaFormAbstract.h"
#include "frame/UTiskoveSloupce.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

class TClientDataSet;

class TStandardFormManager : public TSpravaFormAbstract
{
public:
    using TSpravaFormAbstract::TSpravaFormAbstract;

    bool Editovat() const { return FEditovat; }

protected:
    struct TKey
    {
        const char* Name;
        std::string* Field;
        const char* Default = "";
    };
    /// Reads each key of section "Start" as text (empty unless the key names a default) into its field, then
    /// "Editovat" as a whole number (0 false, any other true; missing or not a number false) into FEditovat.
    /// Checks nothing.
    void ReadKeys(std::initializer_list<TKey> keys);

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
    void PrintReport(const std::string& templateName, std::initializer_list<TLink> links);

    /// Uloz's body: a generator made from args, filled by fill, Generuj, then Uloz(soubor); nothing is
    /// written when Generuj fails. The generator's result where its Uloz returns one, else true.
    template <class TGenerator, class TFill, class... TArgs>
    static bool SaveThrough(const std::string& soubor, TFill&& fill, TArgs&&... args)
    {
        auto generator = std::make_unique<TGenerator>(std::forward<TArgs>(args)...);
        fill(*generator);
        generator->Generuj();
        if constexpr (std::is_same_v<decltype(generator->Uloz(soubor)), bool>) {
            return generator->Uloz(soubor);
        } else {
            generator->Uloz(soubor);
            return true;
        }
    }

    /// KopieDat's body: a copy of each data set beside its file ("Kopie" + name), in the order given.
    void CopyDataSets(std::initializer_list<TClientDataSet*> dataSets);

    /// A check-box column: "X" when the condition holds, else an empty text.
    static void NastavKrizekDleHodnoty(TClientDataSet& dataSet, const std::string& field, bool condition);

    bool FEditovat = false;

private:
    std::map<const std::string*, std::string> FKeyOfField;
};
