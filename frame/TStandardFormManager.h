#pragma once
// TStandardFormManager: the pattern that every form manager follows, as reusable steps: read the form's
// keys, open its data sets under the window with their hooks, set the title and the buttons, print through
// a template with named links, save through a generator, copy the input data sets, give the mail texts.
//
// A form manager derives from it, keeps one field per key and one per data set, and writes each
// operation as a short list of these steps (USpravaFormOstatni is the smallest example):
//
//   void ZpracujINI() override { ReadKeys({{"UdFirmy", &FUdFirmy}, {"HlavaDPH", &FHlavaDPH}}); }
//   void NastavFormular() override
//   {
//       FXMLUdFirmy = &OpenDataSet(FUdFirmy);
//       FXMLHlavaDPH = &OpenDataSet(FHlavaDPH, [this](TClientDataSet& d) { PridejVypocteneSloupce(d); },
//                                   [this](TClientDataSet& d) { VypocetSloupcu(d); });
//       SetUpWindow("Přiznání k DPH", true, true);
//   }
//   void Tisk() override { PrintReport("DPH.fr3", {{"UdFirmy", FXMLUdFirmy}, {"HlavaDPH", FXMLHlavaDPH}}); }
//   bool Uloz(const std::string& Soubor) override
//   {
//       return SaveThrough<TGenerujDPH>(Soubor, [this](TGenerujDPH& g) { g.XMLUdFirmy = FXMLUdFirmy; });
//   }
//   void KopieDat() override { CopyDataSets({FXMLUdFirmy, FXMLHlavaDPH}); }
//
// and is registered in its slot of RegistrujSpravyFormularu() (apps/Kalvex26.cpp):
//   factory.AddSpravaForm("DPH", &VytvorSpravu<TSpravaFormDPH25>, false);
#include "frame/USpravaFormAbstract.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class TClientDataSet;

class TStandardFormManager : public TSpravaFormAbstract
{
public:
    using TSpravaFormAbstract::TSpravaFormAbstract;

    std::string SubjektMailu() override { return FSubjektMailu; }
    std::string TeloMailu() override { return FTeloMailu; }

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

    using TDataSetHook = std::function<void(TClientDataSet&)>;
    /// A client data set owned by the window over KompletniCesta(soubor), opened. With addColumns the
    /// before-open hook first creates the stored fields from the packet and then runs addColumns (which
    /// adds the calculated columns through TProceduryDataSet); calcFields assigns them per record.
    TClientDataSet& OpenDataSet(const std::string& soubor, TDataSetHook addColumns = {},
                                TDataSetHook calcFields = {});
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
    /// written when Generuj fails. Returns true, as every manager whose result is not its writer's.
    template <class TGenerator, class TFill, class... TArgs>
    static bool SaveThrough(const std::string& soubor, TFill&& fill, TArgs&&... args)
    {
        auto generator = std::make_unique<TGenerator>(std::forward<TArgs>(args)...);
        fill(*generator);
        generator->Generuj();
        generator->Uloz(soubor);
        return true;
    }

    /// KopieDat's body: a copy of each data set beside its file ("Kopie" + name), in the order given.
    void CopyDataSets(std::initializer_list<TClientDataSet*> dataSets);

    /// A check-box column: "X" when the condition holds, else an empty text.
    static void NastavKrizekDleHodnoty(TClientDataSet& dataSet, const std::string& field, bool condition);

    bool FEditovat = false;
    std::string FSubjektMailu;
    std::string FTeloMailu;
};
