#pragma once
// TPopisFormulare: what a form is, as data: its key and title, its data sets in the order the parameter
// file names them, its print template, whether it saves and mails, the mail texts, the authority's schema
// its filing is checked against and the call that fills its generator. TStandardFormManager does every
// step from it; a manager keeps an override only where its form does more. No Qt.
#include <cstddef>
#include <string>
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
};

// The authority's schema in the program folder and its target namespace ("" for none).
struct TSchemaFormulare
{
    std::string Xsd = {}; // empty: no schema is shipped, the filing is saved unchecked
    std::string Namespace = {};
};

/// Fills the form's generator from the manager's open data sets, builds the document and saves it through
/// the manager's UlozDokument; whether the saved file is valid.
using TUlozFormular = bool (*)(TStandardFormManager& Sprava, const std::string& Soubor);

struct TPopisFormulare
{
    const char* Klic;    // the form type of the parameter file
    const char* Titulek; // the window's title
    std::vector<TDataSetFormulare> DataSety = {};
    const char* Sablona = nullptr; // the print template; nullptr: none, or the manager's Tisk prints
    bool Tisk = true;              // the print button
    TUlozFormular Uloz = nullptr;  // nullptr: print only, save and e-mail disabled
    const char* Predmet = "";      // mail subject
    const char* Telo = "";         // mail body
    TSchemaFormulare Schema = {};

    /// Position of the data set named by the key; throws when the form has none of that name.
    std::size_t IndexDataSetu(const std::string& KlicDataSetu) const;
};
