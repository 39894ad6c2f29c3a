#include "frame/UValidaceXML.h"

#include "frame/UZaznamPuvodu.h"
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlDocument.h"
#include "platform/core/xml/TXmlSchema.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <set>
#include <tuple>

namespace {

// How a check ended besides valid or refused: the schema could not be used, so nothing was checked.
struct TSchemaNelzePouzit
{
    std::string Zprava;
};

// One validation, of a file or of a document's text: the schema looked up beside the program when named
// bare, the first error as one line, and a schema that cannot be used reported as such.
bool Zvaliduj(const std::string& XsdSoubor, const std::string& NamespaceURI, std::string& ChybovyText,
              const std::function<std::optional<TXmlValidationError>(const TXmlSchema&)>& Over,
              std::optional<TXmlValidationError>* Nalez = nullptr,
              std::optional<TSchemaNelzePouzit>* Schema = nullptr)
{
    ChybovyText.clear();
    // Callers pass bare schema names; the schemas are installed beside the program, and the
    // current directory must not decide which schema a filing is checked against.
    const std::string xsd = HasFolderPart(XsdSoubor) ? XsdSoubor : ProgramFolder() + XsdSoubor;
    try {
        const TXmlSchema schema(xsd, NamespaceURI);
        const auto chyba = Over(schema);
        if (!chyba)
            return true;
        if (Nalez)
            *Nalez = chyba;
        ChybovyText = "Chyba na řádku " + std::to_string(chyba->Line) + ", pozice " +
                      std::to_string(chyba->Column) + ": " + chyba->Reason;
        return false;
    } catch (const std::exception& e) {
        ChybovyText = std::string("Chyba COM objektu: ") + e.what();
    } catch (...) {
        ChybovyText = "Chyba COM objektu: neznámá chyba";
    }
    // A damaged install is not the clerk's data: say which file is missing and that nothing was checked.
    if (Schema)
        *Schema = TSchemaNelzePouzit{
            FileExists(xsd)
                ? "Schéma " + XsdSoubor + " v adresáři programu nelze použít; podání nelze ověřit.\n" +
                      ChybovyText.substr(std::string("Chyba COM objektu: ").size())
                : "Schéma " + XsdSoubor + " v adresáři programu chybí; podání nelze ověřit"};
    return false;
}

// The text between the first Od after Za and the next Do; empty when there is none.
std::string Mezi(const std::string& Text, const std::string& Od, const std::string& Do, std::size_t Za = 0)
{
    const std::size_t od = Text.find(Od, Za);
    if (od == std::string::npos)
        return {};
    const std::size_t zacatek = od + Od.size();
    const std::size_t konec = Text.find(Do, zacatek);
    return konec == std::string::npos ? std::string() : Text.substr(zacatek, konec - zacatek);
}

// An element's name without the namespace the validator puts in front of it.
std::string BezNamespace(const std::string& Nazev)
{
    const std::size_t konec = Nazev.rfind('}');
    return konec == std::string::npos ? Nazev : Nazev.substr(konec + 1);
}

// What the validator's reason means, in the words of a clerk fixing the data.
std::string DuvodCesky(const std::string& Reason)
{
    struct TDuvod
    {
        const char* Anglicky;
        const char* Cesky;
    };
    static const TDuvod Duvody[] = {
        {"is required but missing", "chybí povinný údaj"},
        {"Missing child element", "chybí povinná část"},
        {"This element is not expected", "tato část zde nemá být"},
        {"is not allowed", "tento údaj zde nemá být"},
        {"[facet 'minInclusive']", "hodnota je menší, než úřad připouští"},
        {"[facet 'maxInclusive']", "hodnota je větší, než úřad připouští"},
        {"[facet 'minExclusive']", "hodnota je menší, než úřad připouští"},
        {"[facet 'maxExclusive']", "hodnota je větší, než úřad připouští"},
        {"[facet 'enumeration']", "hodnota není mezi hodnotami, které úřad připouští"},
        {"[facet 'pattern']", "hodnota nemá tvar, který úřad připouští"},
        {"[facet 'length']", "hodnota nemá délku, kterou úřad připouští"},
        {"[facet 'minLength']", "hodnota je kratší, než úřad připouští"},
        {"[facet 'maxLength']", "hodnota je delší, než úřad připouští"},
        {"[facet 'totalDigits']", "hodnota má víc číslic, než úřad připouští"},
        {"[facet 'fractionDigits']", "hodnota má víc desetinných míst, než úřad připouští"},
        {"is not a valid value of", "hodnota nemá tvar, který úřad připouští"},
        {"No matching global declaration", "dokument není podání, které schéma popisuje"},
    };
    for (const TDuvod& duvod : Duvody)
        if (Reason.find(duvod.Anglicky) != std::string::npos)
            return duvod.Cesky;
    return {};
}

// The finding's element, attribute and value as the validator names them.
struct TCastiNalezu
{
    std::string Prvek;
    std::string Atribut;
    std::optional<std::string> Hodnota; // as the reason quotes it (cut at an apostrophe in the value)
};

TCastiNalezu CastiNalezu(const std::string& Reason)
{
    TCastiNalezu casti;
    casti.Prvek = BezNamespace(Mezi(Reason, "Element '", "'"));
    casti.Atribut = Mezi(Reason, "attribute '", "'");
    if (casti.Atribut.empty())
        casti.Atribut = Mezi(Reason, "The attribute '", "'");
    casti.Atribut = BezNamespace(casti.Atribut);
    std::string hodnota = Mezi(Reason, "The value '", "'");
    if (hodnota.empty() && Reason.find("': '") != std::string::npos)
        hodnota = Mezi(Reason, "': '", "'");
    if (!hodnota.empty() || Reason.find("': '' is not") != std::string::npos ||
        Reason.find("The value '' ") != std::string::npos)
        casti.Hodnota = hodnota;
    return casti;
}

// The names of the parts the validator expected in place of what it found, in its order.
std::vector<std::string> OcekavaneNazvy(const std::string& Reason)
{
    std::string seznam = Mezi(Reason, "Expected is ( ", " )");
    if (seznam.empty())
        seznam = Mezi(Reason, "Expected is one of ( ", " )");
    std::vector<std::string> nazvy;
    std::size_t od = 0;
    while (od < seznam.size()) {
        std::size_t konec = seznam.find(", ", od);
        if (konec == std::string::npos)
            konec = seznam.size();
        const std::string nazev = BezNamespace(seznam.substr(od, konec - od));
        if (!nazev.empty())
            nazvy.push_back(nazev);
        od = konec + 2;
    }
    return nazvy;
}

// The parts the validator expected in place of what it found: "„a“ nebo „b“"; empty when it names none.
std::string OcekavaneCasti(const std::string& Reason)
{
    std::string vysledek;
    for (const std::string& nazev : OcekavaneNazvy(Reason))
        vysledek += (vysledek.empty() ? "" : " nebo ") + ("„" + nazev + "“");
    return vysledek;
}

// The validator's reason with each value it quotes cut as the findings' sentences cut it: "The value 'X' has
// a length…", "Element 'e': 'X' is not a valid value…". A value ends where the validator's words go on, so an
// apostrophe inside it does not end it early.
std::string DuvodSeZkracenymiHodnotami(const std::string& Reason)
{
    std::string vysledek;
    std::size_t od = 0;
    while (od < Reason.size()) {
        std::size_t zacatek = std::string::npos;
        for (const char* znacka : {"The value '", "': '"}) {
            const std::size_t nalez = Reason.find(znacka, od);
            if (nalez != std::string::npos &&
                (zacatek == std::string::npos || nalez + std::strlen(znacka) < zacatek))
                zacatek = nalez + std::strlen(znacka);
        }
        if (zacatek == std::string::npos)
            break;
        std::size_t konec = std::string::npos;
        for (const char* pokracovani : {"' has ", "' is "}) {
            const std::size_t nalez = Reason.find(pokracovani, zacatek);
            if (nalez != std::string::npos && nalez < konec)
                konec = nalez;
        }
        if (konec == std::string::npos)
            konec = Reason.find('\'', zacatek);
        if (konec == std::string::npos)
            break;
        vysledek +=
            Reason.substr(od, zacatek - od) + HodnotaVeZprave(Reason.substr(zacatek, konec - zacatek));
        od = konec;
    }
    return vysledek + Reason.substr(std::min(od, Reason.size()));
}

// "a další 3 chyby", "a dalších 5 chyb".
std::string DalsiChyby(std::size_t Pocet)
{
    if (Pocet == 1)
        return "… a další 1 chyba.";
    if (Pocet >= 2 && Pocet <= 4)
        return "… a další " + std::to_string(Pocet) + " chyby.";
    return "… a dalších " + std::to_string(Pocet) + " chyb.";
}

// One finding in the clerk's words: the data row and field where the generator recorded them, else the
// element and attribute; the value from the file itself; what is wrong.
std::string VetaNalezu(const TCastiNalezu& Casti, const TXmlElementPlace& Misto, const std::string& Reason,
                       const TZaznamPuvodu* Puvod)
{
    std::string radek;
    std::string pole;
    // A missing element is found at its parent ("Missing child element") or at the element after it ("not
    // expected"): the field to name is the missing one's, which the validator names as expected.
    const bool chybiPrvek = Reason.find("Missing child element") != std::string::npos ||
                            Reason.find("This element is not expected") != std::string::npos;
    std::vector<std::string> klice = chybiPrvek ? OcekavaneNazvy(Reason) : std::vector<std::string>();
    const std::size_t pocetChybejicich = klice.size();
    klice.push_back(Casti.Atribut.empty() ? Casti.Prvek : Casti.Atribut);
    bool poleChybejiciho = false;
    if (Puvod && Misto.Found) {
        for (std::size_t i = Misto.Path.size(); i-- > 0;) {
            const auto& [prvek, poradi] = Misto.Path[i];
            // A writer that recorded only some elements of a name would point at the wrong row: its records
            // count only when they match the document's elements one for one.
            if (i >= Misto.PathTotals.size() || Puvod->Pocet(prvek) != Misto.PathTotals[i])
                continue;
            const TPuvodPrvku* zaznam = Puvod->Najdi(prvek, poradi);
            if (!zaznam)
                continue;
            if (radek.empty())
                radek = zaznam->Radek;
            for (std::size_t k = 0; pole.empty() && k < klice.size(); ++k) {
                pole = zaznam->PoleProPrvek(klice[k]);
                poleChybejiciho = !pole.empty() && k < pocetChybejicich;
            }
            if (!radek.empty() && !pole.empty())
                break;
        }
    }
    std::string veta = radek;
    const auto pridej = [&veta](const std::string& cast) { veta += (veta.empty() ? "" : ", ") + cast; };
    if (!pole.empty()) {
        pridej("pole „" + pole + "“");
    } else {
        if (!Casti.Prvek.empty())
            pridej(std::string(veta.empty() ? "Prvek" : "prvek") + " „" + Casti.Prvek + "“");
        if (!Casti.Atribut.empty())
            pridej("atribut „" + Casti.Atribut + "“");
    }
    std::optional<std::string> hodnota = Casti.Hodnota;
    // A length facet does not quote the value; the file has it.
    const bool oHodnote = hodnota || Reason.find("[facet '") != std::string::npos ||
                          Reason.find("is not a valid value") != std::string::npos;
    if (oHodnote && Misto.Found) {
        // The file's own value: the reason cuts it at its first apostrophe.
        if (!Casti.Atribut.empty()) {
            if (const auto atribut = Misto.Attributes.find(Casti.Atribut); atribut != Misto.Attributes.end())
                hodnota = atribut->second;
        } else {
            hodnota = Misto.Text;
        }
    }
    if (hodnota)
        pridej("hodnota „" + HodnotaVeZprave(*hodnota) + "“");
    std::string duvod = poleChybejiciho ? std::string("chybí povinný údaj") : DuvodCesky(Reason);
    if (duvod.empty())
        duvod = "úřad tento údaj v této podobě nepřijme";
    const std::string ocekavane = OcekavaneCasti(Reason);
    if (!ocekavane.empty() && !poleChybejiciho)
        duvod += Reason.find("Missing child element") != std::string::npos ? " " + ocekavane
                                                                           : " (čeká se " + ocekavane + ")";
    return veta.empty() ? "Podání: " + duvod + "." : veta + ": " + duvod + ".";
}

} // namespace

std::string ZpravaNevalidniho(
    const TXmlValidationError& Chyba, const std::string& Soubor,
    const std::function<std::vector<TXmlElementPlace>(const std::vector<std::pair<int, std::string>>&)>&
        Najdi,
    const TZaznamPuvodu* Puvod)
{
    constexpr std::size_t NejvicVet = 10;
    // The validator often says one fault twice (a facet, then the type): one sentence per place.
    std::vector<std::pair<TXmlFinding, TCastiNalezu>> nalezy;
    std::set<std::tuple<int, std::string, std::string>> videne;
    for (const TXmlFinding& nalez : Chyba.Findings) {
        TCastiNalezu casti = CastiNalezu(nalez.Reason);
        if (videne.insert({nalez.Line, casti.Prvek, casti.Atribut}).second)
            nalezy.emplace_back(nalez, std::move(casti));
    }
    std::vector<std::pair<int, std::string>> hledane;
    for (std::size_t i = 0; i < nalezy.size() && i < NejvicVet; ++i)
        hledane.emplace_back(nalezy[i].first.Line, nalezy[i].second.Prvek);
    const std::vector<TXmlElementPlace> mista =
        hledane.empty() ? std::vector<TXmlElementPlace>() : Najdi(hledane);
    std::string zprava;
    for (std::size_t i = 0; i < hledane.size(); ++i)
        zprava += VetaNalezu(nalezy[i].second, i < mista.size() ? mista[i] : TXmlElementPlace{},
                             nalezy[i].first.Reason, Puvod) +
                  "\n";
    if (nalezy.size() > NejvicVet)
        zprava += DalsiChyby(nalezy.size() - NejvicVet) + "\n";
    else if (Chyba.ErrorCount > static_cast<int>(Chyba.Findings.size()) && !Chyba.Findings.empty())
        zprava += "… a další chyby.\n";
    zprava += (Soubor.empty() ? std::string("Podání") : "Soubor " + Soubor) + " neodpovídá schématu úřadu.\n";
    zprava += "XML je NEVALIDNÍ! Chyba na řádku " + std::to_string(Chyba.Line) + ", pozice " +
              std::to_string(Chyba.Column) + ": " + DuvodSeZkracenymiHodnotami(Chyba.Reason);
    return zprava;
}

bool ZvalidujXML(const std::string& XmlSoubor, const std::string& XsdSoubor, const std::string& NamespaceURI,
                 std::string& ChybovyText)
{
    return Zvaliduj(XsdSoubor, NamespaceURI, ChybovyText,
                    [&](const TXmlSchema& schema) { return schema.ValidateFile(XmlSoubor); });
}

namespace {

// The check after a save: a refusal in the clerk's words, a schema that cannot be used as such.
bool OverAOznam(
    const std::string& XsdSoubor, const std::string& NamespaceURI, const std::string& Soubor,
    const std::function<std::optional<TXmlValidationError>(const TXmlSchema&)>& Over,
    const std::function<std::vector<TXmlElementPlace>(const std::vector<std::pair<int, std::string>>&)>&
        Najdi,
    const std::function<void(const std::string&)>& Zprava, const TZaznamPuvodu* Puvod)
{
    std::string chyba;
    std::optional<TXmlValidationError> nalez;
    std::optional<TSchemaNelzePouzit> schema;
    const bool platny = Zvaliduj(XsdSoubor, NamespaceURI, chyba, Over, &nalez, &schema);
    if (platny || !Zprava)
        return platny;
    if (schema)
        Zprava(schema->Zprava);
    else if (nalez)
        Zprava(ZpravaNevalidniho(*nalez, Soubor, Najdi, Puvod));
    else
        Zprava("XML je NEVALIDNÍ! " + chyba);
    return false;
}

} // namespace

bool ZvalidujXMLText(const std::string& Xml, const std::string& XsdSoubor, const std::string& NamespaceURI,
                     const std::function<void(const std::string&)>& Zprava, const std::string& Soubor,
                     const TZaznamPuvodu* Puvod)
{
    return OverAOznam(
        XsdSoubor, NamespaceURI, Soubor, [&](const TXmlSchema& schema) { return schema.Validate(Xml); },
        [&](const std::vector<std::pair<int, std::string>>& hledane) { return LocateElements(Xml, hledane); },
        Zprava, Puvod);
}

bool UlozAZvalidujXML(const TXmlDocument& Dokument, const std::string& Soubor, const std::string& XsdSoubor,
                      const std::string& NamespaceURI, const std::function<void(const std::string&)>& Zprava,
                      const TZaznamPuvodu* Puvod)
{
    Dokument.SaveToFile(Soubor);
    return ZkontrolujUlozenyXML(Soubor, XsdSoubor, NamespaceURI, Zprava, Puvod);
}

bool ZkontrolujUlozenyXML(const std::string& Soubor, const std::string& XsdSoubor,
                          const std::string& NamespaceURI,
                          const std::function<void(const std::string&)>& Zprava, const TZaznamPuvodu* Puvod)
{
    return OverAOznam(
        XsdSoubor, NamespaceURI, Soubor,
        [&](const TXmlSchema& schema) { return schema.ValidateFile(Soubor); },
        [&](const std::vector<std::pair<int, std::string>>& hledane) {
            return LocateElementsInFile(Soubor, hledane);
        },
        Zprava, Puvod);
}
