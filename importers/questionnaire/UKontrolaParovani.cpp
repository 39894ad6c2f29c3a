#include "importers/questionnaire/UKontrolaParovani.h"

#include "frame/UFunkce.h"

#include <sys/stat.h>

#include <map>
#include <utility>

namespace {

// The code points of a UTF-8 text (malformed bytes stand for themselves).
std::vector<char32_t> ZnakyUtf8(const std::string& text)
{
    std::vector<char32_t> znaky;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int delka = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (delka == 1 || i + static_cast<std::size_t>(delka) > text.size()) {
            znaky.push_back(c);
            ++i;
            continue;
        }
        char32_t cp = c & (0x7F >> delka);
        for (int k = 1; k < delka; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        znaky.push_back(cp);
        i += static_cast<std::size_t>(delka);
    }
    return znaky;
}

// Lower case of the Latin letters a Czech name holds (ASCII, Latin-1, Latin Extended-A).
char32_t MalePismeno(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    const bool lichaVelka = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool sudaVelka = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if ((lichaVelka && c % 2 == 1) || (sudaVelka && c % 2 == 0))
        return c + 1;
    return c;
}

// The name's words in lower case, one blank between them.
std::vector<char32_t> Porovnavaci(const std::string& jmeno)
{
    std::vector<char32_t> vysledek;
    bool mezera = false;
    for (const char32_t c : ZnakyUtf8(jmeno)) {
        if (c == ' ' || c == '\t' || c == 0xA0) {
            mezera = !vysledek.empty();
            continue;
        }
        if (mezera)
            vysledek.push_back(' ');
        mezera = false;
        vysledek.push_back(MalePismeno(c));
    }
    return vysledek;
}

// A birth number's digits: "850101/1234" and "8501011234" are one number.
std::string Cislice(const std::string& text)
{
    std::string cislice;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            cislice += c;
    return cislice;
}

// One file reached by two paths (a link, "./") counts as one file.
std::string IdentitaSouboru(const std::string& cesta)
{
    struct stat st
    {
    };
    if (::stat(cesta.c_str(), &st) == 0)
        return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    return "cesta:" + cesta;
}

// Adds the difference when both sides hold a value; returns whether they hold the same one.
bool Porovnej(const char* co, const std::string& zDotazniku, const std::string& zeSeznamu,
              std::vector<std::string>& rozdily)
{
    if (TFunkce::Trim(zDotazniku).empty() || TFunkce::Trim(zeSeznamu).empty())
        return false;
    if (StejneJmeno(zDotazniku, zeSeznamu))
        return true;
    rozdily.push_back(std::string(co) + " v dotazníku je \"" + TFunkce::Trim(zDotazniku) +
                      "\", v seznamu \"" + TFunkce::Trim(zeSeznamu) + "\"");
    return false;
}

std::string Dotaznik(const TNesouladDotazniku& n)
{
    return "Dotazník zaměstnance " + std::to_string(n.CisPrac) + " (" + TFunkce::Trim(n.PriJmeno) +
           ", soubor " + TFunkce::Trim(n.DotaznikPDF) + ")";
}

std::string Duvody(const std::vector<std::string>& rozdily)
{
    std::string text;
    for (std::size_t i = 0; i < rozdily.size(); ++i)
        text += (i ? "; " : "") + rozdily[i];
    return text;
}

} // namespace

std::string TNesouladDotazniku::Otazka() const
{
    return Dotaznik(*this) + " možná patří jinému zaměstnanci: " + Duvody(Rozdily) + ". Zapsat jej přesto?";
}

std::string TNesouladDotazniku::Popis() const
{
    return Dotaznik(*this) + ": " + Duvody(Rozdily);
}

void RozdelPriJmeno(const std::string& PriJmeno, std::string& Prijmeni, std::string& Jmeno)
{
    const std::string text = TFunkce::Trim(PriJmeno);
    std::size_t delic = text.find(',');
    if (delic == std::string::npos)
        delic = text.find(' ');
    Prijmeni = TFunkce::Trim(text.substr(0, delic));
    Jmeno = delic == std::string::npos ? std::string() : TFunkce::Trim(text.substr(delic + 1));
}

bool StejneJmeno(const std::string& a, const std::string& b)
{
    return Porovnavaci(a) == Porovnavaci(b);
}

std::vector<TNesouladDotazniku> NajdiNesoulady(const TSeznamZamestnancu& seznam, const TSeznamUdajeZam& udaje)
{
    std::map<std::int64_t, const TUdajeZamestnance*> podleCisla;
    for (const auto& u : udaje)
        podleCisla.emplace(u->CisPrac, u.get());
    std::map<std::string, std::vector<int>> podleSouboru;
    for (const auto& z : seznam)
        podleSouboru[IdentitaSouboru(TFunkce::Trim(z->DotaznikPDF))].push_back(z->CisPrac);

    std::vector<TNesouladDotazniku> nesoulady;
    for (const auto& z : seznam) {
        // A questionnaire that gave no data (its failure is already reported) files nothing to check.
        const auto u = podleCisla.find(z->CisPrac);
        if (u == podleCisla.end())
            continue;
        TNesouladDotazniku n{z->CisPrac, z->PriJmeno, z->DotaznikPDF, {}};
        std::string prijmeni, jmeno;
        RozdelPriJmeno(z->PriJmeno, prijmeni, jmeno);
        const bool stejnePrijmeni = Porovnej("příjmení", u->second->Prijmeni, prijmeni, n.Rozdily);
        Porovnej("jméno", u->second->Jmeno, jmeno, n.Rozdily);
        const std::string rcDotaznik = Cislice(u->second->RodneCislo);
        const std::string rcSeznam = Cislice(z->RodneCislo);
        const bool stejneRodneCislo = !rcDotaznik.empty() && rcDotaznik == rcSeznam;
        if (!rcDotaznik.empty() && !rcSeznam.empty() && rcDotaznik != rcSeznam)
            n.Rozdily.push_back("rodné číslo v dotazníku je " + rcDotaznik + ", v seznamu " + rcSeznam);
        // A file attached to several employees is its owner's without a question: the one whose surname or
        // birth number it names, and nothing it holds differs. Any other holder is asked.
        const bool vlastnik = n.Rozdily.empty() && (stejnePrijmeni || stejneRodneCislo);
        if (!vlastnik)
            for (const int jiny : podleSouboru[IdentitaSouboru(TFunkce::Trim(z->DotaznikPDF))])
                if (jiny != z->CisPrac)
                    n.Rozdily.push_back("stejný soubor je připojen i k zaměstnanci " + std::to_string(jiny));
        if (!n.Rozdily.empty())
            nesoulady.push_back(std::move(n));
    }
    return nesoulady;
}
