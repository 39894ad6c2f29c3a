#include "importers/identifiers/UImportCSV.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

bool IsKonecRadku(char c)
{
    return c == '\r' || c == '\n';
}

// Blank after trimming: nothing but blanks and control characters, as the legacy trim counts them.
bool IsPrazdnyRadek(const std::string& radek)
{
    for (char c : radek)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

// Refuses a file line that is too long or, read as UTF-8, not valid UTF-8, before any work on the text.
void KontrolaRadku(const std::string& text, bool utf8)
{
    int cislo = 1;
    std::size_t zacatek = 0;
    while (zacatek <= text.size()) {
        std::size_t konec = zacatek;
        while (konec < text.size() && !IsKonecRadku(text[konec]))
            ++konec;
        const std::string_view radek(text.data() + zacatek, konec - zacatek);
        if (radek.size() > TImportCSVRadky::MaxDelkaRadku)
            throw Exception("Řádek " + std::to_string(cislo) + " je delší než 64 kB");
        if (utf8 && !IsValidUtf8(radek))
            throw Exception("Řádek " + std::to_string(cislo) +
                            ": text není v kódování UTF-8. Uložte soubor CSV v kódování UTF-8 (v Excelu „CSV "
                            "UTF-8“) a import spusťte znovu.");
        if (konec + 1 < text.size() && text[konec] == '\r' && text[konec + 1] == '\n')
            ++konec;
        zacatek = konec + 1;
        ++cislo;
    }
}

} // namespace

TImportCSVRadky::TImportCSVRadky(std::string souborCSV, int prvniRadek, TEncoding encoding, char delimer)
    : FSouborCSV(std::move(souborCSV)), FPrvniRadek(prvniRadek < 0 ? 0 : prvniRadek), FDelimer(delimer),
      FEncoding(encoding)
{
}

void TImportCSVRadky::Open()
{
    // A folder opens as a stream of no bytes; it must fail like a missing file, not read as an empty CSV.
    std::error_code chyba;
    if (FSouborCSV.empty() || !std::filesystem::is_regular_file(FSouborCSV, chyba))
        throw Exception("Soubor " + FSouborCSV + " nelze otevřít");
    OpenZBajtu(ReadFileBytes(FSouborCSV));
}

void TImportCSVRadky::OpenZBajtu(const std::string& bajty)
{
    std::string text;
    if (FEncoding == TEncoding::UTF8) {
        text = bajty.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bajty.substr(3) : bajty;
        KontrolaRadku(text, true);
    } else {
        KontrolaRadku(bajty, false);
        text = CodePageToUtf8(bajty, TCodePage::Windows1250);
    }
    // The cells stay UTF-8 until the record's codec turns them into code page 852.
    std::vector<TRadek> radky = ZpracujVstupniStream(text, FDelimer);
    FSeznamTextu.clear();
    FCislaRadku.clear();
    for (auto& radek : radky) {
        FSeznamTextu.push_back(std::move(radek.Text));
        FCislaRadku.push_back(radek.CisloRadku);
    }
    FTextBunek.clear();
    FPoziceVTextu = 0;
}

std::vector<TImportCSVRadky::TRadek> TImportCSVRadky::ZpracujVstupniStream(const std::string& text,
                                                                           char delimer)
{
    // Where the walk stands: at the start of a cell, inside an unquoted cell, inside a quoted cell, or just
    // after a quote that closed one (a second quote there is a doubled quote and reopens the cell).
    enum class TStav
    {
        ZacatekBunky,
        VBunce,
        VUvozovkach,
        ZaUvozovkou,
    };
    TStav stav = TStav::ZacatekBunky;
    bool vynechat = false;
    int radekSouboru = 1;
    int radekUvozovek = 0;
    bool novyRadek = true;
    std::vector<TRadek> radky;
    TRadek radek;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (novyRadek) {
            radek.CisloRadku = radekSouboru;
            novyRadek = false;
        }
        switch (stav) {
        case TStav::ZacatekBunky:
        case TStav::VBunce:
        case TStav::ZaUvozovkou:
            if (c == '"' && stav != TStav::VBunce) {
                stav = TStav::VUvozovkach;
                radekUvozovek = radekSouboru;
            } else if (c == delimer || IsKonecRadku(c))
                stav = TStav::ZacatekBunky;
            else
                stav = TStav::VBunce;
            break;
        case TStav::VUvozovkach:
            if (c == '"') {
                vynechat = false;
                stav = TStav::ZaUvozovkou;
            } else if (IsKonecRadku(c))
                vynechat = true;
            break;
        }
        // CR and LF together end one line of the file.
        const bool parCRLF = c == '\r' && i + 1 < n && text[i + 1] == '\n';
        if (!vynechat && IsKonecRadku(c)) {
            radky.push_back(std::move(radek));
            radek = TRadek();
            novyRadek = true;
            if (parCRLF)
                ++i;
            ++radekSouboru;
            continue;
        }
        if (!vynechat)
            radek.Text += c;
        else if (IsKonecRadku(c) && !parCRLF)
            ++radekSouboru;
    }
    if (stav == TStav::VUvozovkach)
        throw Exception("Řádek " + std::to_string(radekUvozovek) + ": neukončené uvozovky");
    // A last line without a line break is a line; a line break at the very end opens none.
    if (!novyRadek)
        radky.push_back(std::move(radek));
    return radky;
}

std::vector<std::string> TImportCSVRadky::RozdelNaBunky(const std::string& radek, char delimer)
{
    std::vector<std::string> bunky;
    std::size_t i = 0;
    const std::size_t n = radek.size();
    for (;;) {
        std::string bunka;
        if (i < n && radek[i] == '"') {
            ++i;
            while (i < n) {
                if (radek[i] == '"') {
                    if (i + 1 < n && radek[i + 1] == '"') {
                        bunka += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                bunka += radek[i++];
            }
        }
        // Text after a closing quote, up to the delimiter, still belongs to the cell.
        while (i < n && radek[i] != delimer)
            bunka += radek[i++];
        bunky.push_back(std::move(bunka));
        if (i >= n)
            break;
        ++i; // the delimiter; a line that ends with it has an empty last cell
    }
    return bunky;
}

void TImportCSVRadky::PrectiAZpracujRadek()
{
    if (Eof())
        FTextBunek.clear();
    else
        FTextBunek = RozdelNaBunky(FSeznamTextu[static_cast<std::size_t>(FPoziceVTextu)], FDelimer);
}

void TImportCSVRadky::First()
{
    FPoziceVTextu = FPrvniRadek;
    PrectiAZpracujRadek();
}

void TImportCSVRadky::Next()
{
    ++FPoziceVTextu;
    PrectiAZpracujRadek();
}

bool TImportCSVRadky::Eof() const
{
    return FPoziceVTextu >= static_cast<int>(FSeznamTextu.size()) ||
           IsPrazdnyRadek(FSeznamTextu[static_cast<std::size_t>(FPoziceVTextu)]);
}

int TImportCSVRadky::Count() const
{
    const int pocet = static_cast<int>(FSeznamTextu.size()) - FPrvniRadek;
    return pocet < 0 ? 0 : pocet;
}

int TImportCSVRadky::CisloRadkuSouboru() const
{
    if (FPoziceVTextu >= 0 && FPoziceVTextu < static_cast<int>(FCislaRadku.size()))
        return FCislaRadku[static_cast<std::size_t>(FPoziceVTextu)];
    return FPoziceVTextu + 1;
}

void TImportCSVRadky::KontrolaPoctuBunek(int pocetSloupcu) const
{
    const int nalezeno = static_cast<int>(FTextBunek.size());
    if (nalezeno < pocetSloupcu)
        throw Exception("Řádek " + std::to_string(CisloRadkuSouboru()) + ": očekáváno " +
                        std::to_string(pocetSloupcu) + " sloupců, nalezeno " + std::to_string(nalezeno));
}

std::string TImportCSVRadky::PrectiHodnotuBunky(int cisloSloupce) const
{
    if (cisloSloupce < 0)
        throw Exception("Sloupec " + std::to_string(cisloSloupce) + " neexistuje");
    KontrolaPoctuBunek(cisloSloupce + 1);
    return FTextBunek[static_cast<std::size_t>(cisloSloupce)];
}
