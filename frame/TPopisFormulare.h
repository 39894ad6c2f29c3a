#pragma once
// TPopisFormulare: what a form is, as data: its key and title, its data sets in the order the parameter
// file names them, its print template, whether it saves and mails, the mail texts, the authority's schema
// its filing is checked against and the call that fills its generator, each of the generator's data-set
// fields bound to a data set by its key. TStandardFormManager does every step from it; a manager keeps an
// override only where its form does more. No Qt.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct TTiskoveSloupce;
class TStandardFormManager;

struct TDataSetFormulare
{
    const char* Klic;                         // key of section "Start" that names the data file
    const char* Odkaz = nullptr;              // the data set's link in the template; nullptr: not printed
    const TTiskoveSloupce* Sloupce = nullptr; // calculated print columns, or nullptr
    const char* IndexFields = "";             // ";"-separated sort order, or empty
    const char* Master = nullptr;             // key of the data set whose current row this one follows
    const char* MasterFields = "";            // the fields that link it to the master's row
    bool Kopie = true;                        // "Kopie dat" writes a copy of it
};

// The authority's schema in the program folder and its target namespace ("" for none).
struct TSchemaFormulare
{
    std::string Xsd = {}; // empty: no schema is shipped, the filing is saved unchecked
    std::string Namespace = {};
};

/// The save call of a description: fills the form's generator from the manager's open data sets, builds
/// the document, saves it through the generator's Uloz and has the manager check the saved file; whether
/// the file is valid. Empty: the form only prints, save and e-mail are disabled.
struct TUlozFormular
{
    using TVolani = std::function<bool(TStandardFormManager& Sprava, const std::string& Soubor)>;

    TUlozFormular() = default;
    TUlozFormular(std::nullptr_t) {}
    /// A call that reads the data sets it needs itself (a manager that does more than the pattern).
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TUlozFormular> &&
             std::is_invocable_r_v<bool, F&, TStandardFormManager&, const std::string&>)
        TUlozFormular(F Volani)
        : Volani(std::move(Volani))
    {
    }
    TUlozFormular(TVolani AVolani, std::vector<std::string> AKlice)
        : Volani(std::move(AVolani)), Klice(std::move(AKlice))
    {
    }

    explicit operator bool() const { return static_cast<bool>(Volani); }
    bool operator()(TStandardFormManager& Sprava, const std::string& Soubor) const
    {
        return Volani(Sprava, Soubor);
    }

    TVolani Volani;
    /// The keys of the data sets the generator's fields receive (UlozPres); empty for a call of its own.
    std::vector<std::string> Klice;
};

struct TPopisFormulare
{
    const char* Klic;    // the form type of the parameter file
    const char* Titulek; // the window's title
    std::vector<TDataSetFormulare> DataSety = {};
    const char* Sablona = nullptr; // the print template; nullptr: none, or the manager's Tisk prints
    bool Tisk = true;              // the print button
    TUlozFormular Uloz = {};       // empty: print only, save and e-mail disabled
    const char* Predmet = "";      // mail subject
    const char* Telo = "";         // mail body
    TSchemaFormulare Schema = {};

    /// Position of the data set named by the key; throws when the form has none of that name.
    std::size_t IndexDataSetu(const std::string& KlicDataSetu) const;
};

/// The start-up check of a description, run as its manager is made: every data set's key once, a master
/// named among the data sets before it, and a generator that receives every data set once, each by a key
/// the description names. Throws naming the form and the key.
void ZkontrolujPopis(const TPopisFormulare& Popis);
