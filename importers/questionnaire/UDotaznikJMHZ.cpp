#include "importers/questionnaire/UDotaznikJMHZ.h"

#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TFormatSettings.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

using TPolozka = std::string TDotaznikJMHZ::*;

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

// The text a member gives its field: the reader writes strings, but a hand-edited or differently made
// JSON may hold numbers or Booleans, which keep their JSON spelling.
std::string TextHodnoty(const std::string& nazev, const nlohmann::ordered_json& hodnota)
{
    switch (hodnota.type()) {
    case nlohmann::ordered_json::value_t::string:
        return hodnota.get<std::string>();
    case nlohmann::ordered_json::value_t::number_integer:
        return std::to_string(hodnota.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return std::to_string(hodnota.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
        return FloatToStr(hodnota.get<double>(), TFormatSettings());
    case nlohmann::ordered_json::value_t::boolean:
        return hodnota.get<bool>() ? "true" : "false";
    case nlohmann::ordered_json::value_t::null:
        return std::string();
    default:
        throw Exception("Položka \"" + nazev + "\" dotazníku neobsahuje text ani číslo");
    }
}

} // namespace

std::string* TDotaznikJMHZ::Polozka(const std::string& nazev)
{
    for (const auto& [jmeno, polozka] : TabulkaPolozek()) {
        if (SameTextAscii(jmeno, nazev))
            return &(this->*polozka);
    }
    return nullptr;
}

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

void NactiDotaznikZJSON(TDotaznikJMHZ& dotaznik, const std::string& text)
{
    std::string_view obsah(text);
    if (obsah.starts_with("\xEF\xBB\xBF"))
        obsah.remove_prefix(3);
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(obsah);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        throw Exception("Text dotazníku není platný JSON (bajt " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::ordered_json::out_of_range&) {
        // The parser reports a number too large for a double ("1e999") this way, not as a syntax error.
        throw Exception("Text dotazníku není platný JSON (číslo mimo rozsah)");
    }
    if (!json.is_object())
        throw Exception("Text dotazníku není objekt JSON");
    // A member spelled exactly like the field wins over one that differs only in letter case.
    for (const auto& [jmeno, polozka] : TabulkaPolozek()) {
        const nlohmann::ordered_json* hodnota = nullptr;
        std::string nazevClenu;
        for (auto clen = json.begin(); clen != json.end(); ++clen) {
            if (clen.key() == jmeno) {
                hodnota = &clen.value();
                nazevClenu = clen.key();
                break;
            }
            if (!hodnota && SameTextAscii(clen.key(), jmeno)) {
                hodnota = &clen.value();
                nazevClenu = clen.key();
            }
        }
        if (hodnota)
            dotaznik.*polozka = TextHodnoty(nazevClenu, *hodnota);
    }
}
