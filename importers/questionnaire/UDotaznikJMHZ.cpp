/*
 * Reads the PDF reader's JSON into a TDotaznikJMHZ through one table of member names and member
 * pointers, which Polozka, NazvyPolozek and NactiDotaznikZJSON all share. NactiDotaznikZJSON
 * streams the text through the TCleneneJSON SAX handler, which keeps only the root object's
 * members, each as text or as a container mark, and enforces the key limit as keys arrive. It then
 * indexes those members by exact and by lower-cased name and walks the table, copying each matched
 * member's text into its field through the member pointer.
 */
#include "importers/questionnaire/UDotaznikJMHZ.h"

#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TFormatSettings.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

using TPolozka = std::string TDotaznikJMHZ::*;

// The single list of field names: each entry pairs the member's exact spelling with a pointer to
// the string it fills, so lookup by name and writing go through one list, and a field added to the
// class is read only once it has an entry here; it is built once on first use.
const std::vector<std::pair<std::string, TPolozka>>& TabulkaPolozek()
{
    static const std::vector<std::pair<std::string, TPolozka>> tabulka = {
        {"Titul", &TDotaznikJMHZ::Titul},
        {"Jmeno", &TDotaznikJMHZ::Jmeno},
        {"Prijmeni", &TDotaznikJMHZ::Prijmeni},
        {"RodnePrijmeni", &TDotaznikJMHZ::RodnePrijmeni},
        {"OstatniPrijmeni", &TDotaznikJMHZ::OstatniPrijmeni},
        {"DatumNarozeni", &TDotaznikJMHZ::DatumNarozeni},
        {"Pohlavi", &TDotaznikJMHZ::Pohlavi},
        {"MistoNarozeni", &TDotaznikJMHZ::MistoNarozeni},
        {"StatNarozeni", &TDotaznikJMHZ::StatNarozeni},
        {"RodneCislo", &TDotaznikJMHZ::RodneCislo},
        {"StatniObcanstvi", &TDotaznikJMHZ::StatniObcanstvi},
        {"TypPrukazu", &TDotaznikJMHZ::TypPrukazu},
        {"CisloPrukazu", &TDotaznikJMHZ::CisloPrukazu},
        {"BydlisteCP", &TDotaznikJMHZ::BydlisteCP},
        {"BydlisteCO", &TDotaznikJMHZ::BydlisteCO},
        {"BydlisteUlice", &TDotaznikJMHZ::BydlisteUlice},
        {"BydlisteObec", &TDotaznikJMHZ::BydlisteObec},
        {"BydlistePSC", &TDotaznikJMHZ::BydlistePSC},
        {"KontaktUlice", &TDotaznikJMHZ::KontaktUlice},
        {"KontaktCP", &TDotaznikJMHZ::KontaktCP},
        {"KontaktPSC", &TDotaznikJMHZ::KontaktPSC},
        {"KontaktObec", &TDotaznikJMHZ::KontaktObec},
        {"KontaktCO", &TDotaznikJMHZ::KontaktCO},
        {"Telefon", &TDotaznikJMHZ::Telefon},
        {"Email", &TDotaznikJMHZ::Email},
        {"Heslo", &TDotaznikJMHZ::Heslo},
        {"BankovniUcet", &TDotaznikJMHZ::BankovniUcet},
        {"Dite1Jmeno", &TDotaznikJMHZ::Dite1Jmeno},
        {"Dite1Prijmeni", &TDotaznikJMHZ::Dite1Prijmeni},
        {"Dite1Rodne", &TDotaznikJMHZ::Dite1Rodne},
        {"Dite1Narozeni", &TDotaznikJMHZ::Dite1Narozeni},
        {"Dite2Jmeno", &TDotaznikJMHZ::Dite2Jmeno},
        {"Dite2Prijmeni", &TDotaznikJMHZ::Dite2Prijmeni},
        {"Dite2Narozeni", &TDotaznikJMHZ::Dite2Narozeni},
        {"Dite2Rodne", &TDotaznikJMHZ::Dite2Rodne},
        {"Dite3Prijmeni", &TDotaznikJMHZ::Dite3Prijmeni},
        {"Dite3Narozeni", &TDotaznikJMHZ::Dite3Narozeni},
        {"Dite3Rodne", &TDotaznikJMHZ::Dite3Rodne},
        {"Dite3Jmeno", &TDotaznikJMHZ::Dite3Jmeno},
        {"Dite4Jmeno", &TDotaznikJMHZ::Dite4Jmeno},
        {"Dite4Prijmeni", &TDotaznikJMHZ::Dite4Prijmeni},
        {"Dite4Narozeni", &TDotaznikJMHZ::Dite4Narozeni},
        {"Dite4Rodne", &TDotaznikJMHZ::Dite4Rodne},
        {"ManzelJmeno", &TDotaznikJMHZ::ManzelJmeno},
        {"ManzelPrijmeni", &TDotaznikJMHZ::ManzelPrijmeni},
        {"ManzelNarozeni", &TDotaznikJMHZ::ManzelNarozeni},
        {"ManzelRodne", &TDotaznikJMHZ::ManzelRodne},
        {"JinaJmeno", &TDotaznikJMHZ::JinaJmeno},
        {"JinaNarozeni", &TDotaznikJMHZ::JinaNarozeni},
        {"JinaPrijmeni", &TDotaznikJMHZ::JinaPrijmeni},
        {"JinaRodne", &TDotaznikJMHZ::JinaRodne},
        {"PracovniPozice", &TDotaznikJMHZ::PracovniPozice},
        {"PracovniDoba", &TDotaznikJMHZ::PracovniDoba},
        {"Zamestnavatel", &TDotaznikJMHZ::Zamestnavatel},
        {"DruhVztahu", &TDotaznikJMHZ::DruhVztahu},
        {"Omezeni3Stupen", &TDotaznikJMHZ::Omezeni3Stupen},
        {"Omezeni3StupenMimo", &TDotaznikJMHZ::Omezeni3StupenMimo},
        {"Omezeni2Stupen", &TDotaznikJMHZ::Omezeni2Stupen},
        {"Omezeni1Stupen", &TDotaznikJMHZ::Omezeni1Stupen},
        {"OmezeniStatutOZZ", &TDotaznikJMHZ::OmezeniStatutOZZ},
        {"OmezeniOd", &TDotaznikJMHZ::OmezeniOd},
        {"OmezeniDo", &TDotaznikJMHZ::OmezeniDo},
        {"StarobniDuchod", &TDotaznikJMHZ::StarobniDuchod},
        {"Invalida3Stupen", &TDotaznikJMHZ::Invalida3Stupen},
        {"Invalida1Stupen", &TDotaznikJMHZ::Invalida1Stupen},
        {"CiziStarobni", &TDotaznikJMHZ::CiziStarobni},
        {"CiziInvalida3Stupen", &TDotaznikJMHZ::CiziInvalida3Stupen},
        {"CiziInvalida1Stupen", &TDotaznikJMHZ::CiziInvalida1Stupen},
        {"DuchodOd", &TDotaznikJMHZ::DuchodOd},
        {"DuchodDo", &TDotaznikJMHZ::DuchodDo},
        {"PasCisloTyp", &TDotaznikJMHZ::PasCisloTyp},
        {"PasOrgan", &TDotaznikJMHZ::PasOrgan},
        {"PasStat", &TDotaznikJMHZ::PasStat},
        {"PobytCRAdresa", &TDotaznikJMHZ::PobytCRAdresa},
        {"StatRezidence", &TDotaznikJMHZ::StatRezidence},
        {"DanIdentifikator", &TDotaznikJMHZ::DanIdentifikator},
        {"TypDanIdentifikace", &TDotaznikJMHZ::TypDanIdentifikace},
        {"TypPracOpravneni", &TDotaznikJMHZ::TypPracOpravneni},
        {"CisloPracOpravneni", &TDotaznikJMHZ::CisloPracOpravneni},
        {"CisloPojisteniZP", &TDotaznikJMHZ::CisloPojisteniZP},
        {"CisloPojisteniSP", &TDotaznikJMHZ::CisloPojisteniSP},
        {"KodStatCiziSP", &TDotaznikJMHZ::KodStatCiziSP},
        {"ZakladniSleva", &TDotaznikJMHZ::ZakladniSleva},
        {"SlevaManzel", &TDotaznikJMHZ::SlevaManzel},
        {"SlevaInvalida", &TDotaznikJMHZ::SlevaInvalida},
        {"Prohlaseni", &TDotaznikJMHZ::Prohlaseni},
        {"Dite1Zvyhodneni", &TDotaznikJMHZ::Dite1Zvyhodneni},
        {"Dite1Studium", &TDotaznikJMHZ::Dite1Studium},
        {"Dite1Manzel", &TDotaznikJMHZ::Dite1Manzel},
        {"Dite2Zvyhodneni", &TDotaznikJMHZ::Dite2Zvyhodneni},
        {"Dite2Studium", &TDotaznikJMHZ::Dite2Studium},
        {"Dite2Manzel", &TDotaznikJMHZ::Dite2Manzel},
        {"Dite3Zvyhodneni", &TDotaznikJMHZ::Dite3Zvyhodneni},
        {"Dite3Studium", &TDotaznikJMHZ::Dite3Studium},
        {"Dite3Manzel", &TDotaznikJMHZ::Dite3Manzel},
        {"Dite4Zvyhodneni", &TDotaznikJMHZ::Dite4Zvyhodneni},
        {"Dite4Studium", &TDotaznikJMHZ::Dite4Studium},
        {"Dite4Manzel", &TDotaznikJMHZ::Dite4Manzel},
        {"ManzelZvyhodneni", &TDotaznikJMHZ::ManzelZvyhodneni},
        {"ManzelJeSleva", &TDotaznikJMHZ::ManzelJeSleva},
        {"ManzelPrijmy", &TDotaznikJMHZ::ManzelPrijmy},
        {"VyzivujeDalsi", &TDotaznikJMHZ::VyzivujeDalsi},
        {"Vedouci", &TDotaznikJMHZ::Vedouci},
        {"SoubeznyPomer", &TDotaznikJMHZ::SoubeznyPomer},
        {"JeExekuce", &TDotaznikJMHZ::JeExekuce},
        {"PrukazZTPP", &TDotaznikJMHZ::PrukazZTPP},
        {"PotvrzeniInvalida", &TDotaznikJMHZ::PotvrzeniInvalida},
        {"PredcasnyDuchod", &TDotaznikJMHZ::PredcasnyDuchod},
        {"DuchodSnizenyVek", &TDotaznikJMHZ::DuchodSnizenyVek},
        {"PotvrzeniDuchod", &TDotaznikJMHZ::PotvrzeniDuchod},
        {"CiziSocPojisteni", &TDotaznikJMHZ::CiziSocPojisteni},
        {"Vzdelani", &TDotaznikJMHZ::Vzdelani},
        {"ZdravotniPojistovna", &TDotaznikJMHZ::ZdravotniPojistovna},
        {"MistoPrace", &TDotaznikJMHZ::MistoPrace},
        {"NastupZamestnani", &TDotaznikJMHZ::NastupZamestnani},
        {"KodPracPozice", &TDotaznikJMHZ::KodPracPozice},
        {"KodMistaPrace", &TDotaznikJMHZ::KodMistaPrace},
        {"Datum", &TDotaznikJMHZ::Datum},
    };
    return tabulka;
}

// The members of the JSON object, read in one pass without building the document: a member's text as the
// field would take it (numbers and Booleans keep their JSON spelling, null is empty), or nothing for an
// array or object. Members stay in the order of their first appearance, a repeated one with its last
// value, as a parsed document would hold them; keys are counted in every object, nested ones too.
class TCleneneJSON : public nlohmann::json_sax<nlohmann::json>
{
public:
    struct TClen
    {
        std::string Nazev;
        // An empty string and nothing differ: null stores an empty string, which
        // NactiDotaznikZJSON accepts, while an array, object or binary value stores nothing, which
        // it refuses.
        std::optional<std::string> Text; // nothing: an array or an object
    };

    // Only a reference to the caller's file name is kept, for the key-limit message, so the
    // handler must not outlive that string.
    explicit TCleneneJSON(const std::string& soubor) : FSoubor(soubor) {}

    bool JeObjekt() const { return FJeObjekt; }
    const std::vector<TClen>& Cleny() const { return FCleny; }

    // Every scalar event goes through Hodnota, which stores it only as a direct member of the root
    // object; e.g. the integer 42 becomes "42" and -7 becomes "-7".
    bool null() override { return Hodnota(std::string()); }
    bool boolean(bool val) override { return Hodnota(val ? "true" : "false"); }
    bool number_integer(number_integer_t val) override { return Hodnota(std::to_string(val)); }
    bool number_unsigned(number_unsigned_t val) override { return Hodnota(std::to_string(val)); }
    bool number_float(number_float_t val, const string_t&) override
    {
        return Hodnota(FloatToStr(val, TFormatSettings()));
    }
    bool string(string_t& val) override { return Hodnota(std::move(val)); }
    bool binary(binary_t&) override { return Hodnota(std::nullopt); }
    bool start_object(std::size_t) override { return Zacni(true); }
    bool end_object() override { return Skonci(); }
    bool start_array(std::size_t) override { return Zacni(false); }
    bool end_array() override { return Skonci(); }
    bool key(string_t& val) override
    {
        // Counting comes before the depth check, so keys of nested objects count too and a
        // repeated key counts each time; with MaxPolozekJSON at 10 000 the 10 001st key throws out
        // of the parse.
        if (++FPocetKlicu > MaxPolozekJSON)
            throw Exception(
                (FSoubor.empty() ? std::string("Text dotazníku") : "Soubor JSON dotazníku " + FSoubor) +
                " má víc než " + std::to_string(MaxPolozekJSON) + " položek");
        // Only keys of the root object, at depth 1, become members; deeper keys are counted and
        // dropped.
        if (FHloubka != 1)
            return true;
        // A repeated key reuses the index of its first appearance, so the member keeps its place
        // and the value that follows overwrites the earlier one; a new member starts with an empty
        // text until its value arrives.
        const auto [kde, novy] = FIndex.try_emplace(val, FCleny.size());
        if (novy)
            FCleny.push_back({std::move(val), std::string()});
        FAktualni = kde->second;
        return true;
    }
    // Throwing here rather than returning false makes every syntax error leave sax_parse as
    // Exception, with the byte offset the parser reports.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override
    {
        // A number too large for a double ("1e999") comes as out of range, not as a syntax error.
        if (dynamic_cast<const nlohmann::json::out_of_range*>(&ex))
            throw Exception("Text dotazníku není platný JSON (číslo mimo rozsah)");
        throw Exception("Text dotazníku není platný JSON (bajt " + std::to_string(position) + ")");
    }

private:
    // FAktualni names the member whose key came just before; values inside arrays or nested
    // objects, and a root that is a scalar or an array, store nothing.
    bool Hodnota(std::optional<std::string> text)
    {
        if (FHloubka == 1 && FJeObjekt)
            FCleny[FAktualni].Text = std::move(text);
        return true;
    }
    // At depth 0 the first container decides whether the root is an object; deeper, opening a
    // container marks the current member as nothing. E.g. {"a":{"b":1}} marks "a" as nothing,
    // counts "b" at depth 2 and ignores the 1, so a field named "a" would raise Exception.
    bool Zacni(bool objekt)
    {
        if (FHloubka == 0)
            FJeObjekt = objekt;
        else
            Hodnota(std::nullopt);
        ++FHloubka;
        return true;
    }
    bool Skonci()
    {
        --FHloubka;
        return true;
    }

    const std::string& FSoubor;
    std::vector<TClen> FCleny;
    std::unordered_map<std::string, std::size_t> FIndex;
    // Valid once the root object's first key has been seen, which always precedes a value Hodnota
    // stores.
    std::size_t FAktualni = 0;
    std::size_t FPocetKlicu = 0;
    // 0 outside any container, 1 inside the root, more inside nested containers.
    int FHloubka = 0;
    bool FJeObjekt = false;
};

// Folds only ASCII A to Z, so names differing in the case of accented letters do not match.
std::string MalymiPismeny(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

// A linear scan of the table with SameTextAscii that returns the first name matching regardless of
// ASCII case; the pointer addresses this object's own string.
std::string* TDotaznikJMHZ::Polozka(const std::string& nazev)
{
    for (const auto& [jmeno, polozka] : TabulkaPolozek()) {
        if (SameTextAscii(jmeno, nazev))
            return &(this->*polozka);
    }
    return nullptr;
}

// Built from the table on the first call and kept for the program's life, so the names come in
// table order.
const std::vector<std::string>& TDotaznikJMHZ::NazvyPolozek()
{
    static const std::vector<std::string> nazvy = [] {
        std::vector<std::string> result;
        for (const auto& polozka : TabulkaPolozek())
            result.push_back(polozka.first);
        return result;
    }();
    return nazvy;
}

void NactiDotaznikZJSON(TDotaznikJMHZ& dotaznik, const std::string& text, const std::string& soubor)
{
    // A view of the caller's text, so dropping the UTF-8 byte-order mark copies nothing.
    std::string_view obsah(text);
    if (obsah.starts_with("\xEF\xBB\xBF"))
        obsah.remove_prefix(3);
    TCleneneJSON json(soubor);
    // One pass with this handler; a syntax error or the key limit throws out of here, and since
    // sax_parse is strict by default, text after the root value is a syntax error too.
    nlohmann::json::sax_parse(obsah, &json);
    // Empty input already failed as a syntax error; a root array, string or number parses but is
    // refused here.
    if (!json.JeObjekt())
        throw Exception("Text dotazníku není objekt JSON");
    // A member spelled exactly like the field wins over one that differs only in letter case, and of
    // those the first in the text.
    std::unordered_map<std::string, std::size_t> presne, bezVelikosti;
    const auto& cleny = json.Cleny();
    // Exact names are already unique after the handler's merge of repeats; in the lower-case map
    // emplace never overwrites, so the first of several names differing only in case stays.
    for (std::size_t i = 0; i < cleny.size(); ++i) {
        presne.emplace(cleny[i].Nazev, i);
        bezVelikosti.emplace(MalymiPismeny(cleny[i].Nazev), i);
    }
    // E.g. {"jmeno":"B","Jmeno":"C"} fills Jmeno with "C" through the exact map, while
    // {"JMENO":"A","jmeno":"B"} fills it with "A", the first lower-case match.
    for (const auto& [jmeno, polozka] : TabulkaPolozek()) {
        auto kde = presne.find(jmeno);
        if (kde == presne.end()) {
            kde = bezVelikosti.find(MalymiPismeny(jmeno));
            if (kde == bezVelikosti.end())
                continue;
        }
        const auto& clen = cleny[kde->second];
        // A throw here leaves the fields earlier in table order already written.
        if (!clen.Text)
            throw Exception("Položka \"" + clen.Nazev + "\" dotazníku neobsahuje text ani číslo");
        // Fields with no matching member are not touched, so they are empty only when the
        // questionnaire passed in was fresh.
        dotaznik.*polozka = *clen.Text;
    }
}
