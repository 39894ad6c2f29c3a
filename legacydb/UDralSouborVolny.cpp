/*
 * Stores variable-length texts in a paged file and hands back byte offsets that name them. Page 0
 * holds a 21-byte header with the free-tail position, the head of the freed-page list and the last
 * page number. That header is read when the file opens and written back only when the object ends
 * after a change, so in between FfreePart, FfreeRoot and FeofPos in memory are what counts. Short
 * texts are length-prefixed blocks packed into a current page whose unused tail carries a negative
 * length word, and deleting one negates its word and merges free neighbours. Long texts run
 * through pages linked at byte 508, and released pages either shrink the file or join a list
 * threaded through their first four bytes.
 */
#include "legacydb/UDralSouborVolny.h"

#include "legacydb/ExclusiveFile.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A short text plus its 2-byte length word fits one page, hence 510; a long text's chain link
// takes a page's last 4 bytes, from 508.
constexpr int VelikostStranky = 512;
constexpr int DelkaPfx = 21;
constexpr int MaxKratkyText = 510;
constexpr int MaxDelkaTextu = 65535;
constexpr int OffsetOdkazu = 508;
// Offsets are 32-bit: the last page must start below 2 GiB.
constexpr int MaxStranek = 0x7FFFFFFF / VelikostStranky;

// Sign-extends, so a free marker such as -510 reads back negative; callers wanting a length cast
// the result back to unsigned.
int CtiSlovo(const char* p)
{
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8));
}

// Keeps only the low 16 bits, so both negative free markers and lengths up to 65535 fit.
void UlozSlovo(char* p, int slovo)
{
    const auto v = static_cast<std::uint16_t>(slovo);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

std::uint32_t CtiDWord(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{u[0]} | std::uint32_t{u[1]} << 8 | std::uint32_t{u[2]} << 16 |
           std::uint32_t{u[3]} << 24;
}

void UlozDWord(char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(v >> (8 * i));
}

[[noreturn]] void ChybaCteni()
{
    throw Exception("chyba pri cteni ze souboru");
}

// The pages of a long text, in chain order, with the text bytes each holds; the chain is checked whole
// before anything is read or released, so a damaged file can neither loop nor send us outside it.
struct TUsekTextu
{
    // Stranka is the page's byte offset, Zacatek the in-page offset of its first text byte (2 on
    // the first page, after the length word, else 0), Pocet the byte count.
    int Stranka;
    int Zacatek;
    int Pocet;
};

} // namespace

// Only emptying touches the disk here; other modes defer all file access to Otevri on the first
// text call.
TDralSouborVolny::TDralSouborVolny(std::string soubor, TDralSouborPrazdny prazdny)
    : FJmenoSouboru(std::move(soubor)), FPrazdny(prazdny)
{
    if (FPrazdny == fsPrazdnyAno)
        Otevri();
}

// If PripravPrazdny throws it has already closed the descriptor, and FOtevrenSoubor stays false,
// so the destructor does not close it again.
TDralSouborVolny::TDralSouborVolny(std::string soubor, int prazdnyHandle)
    : FJmenoSouboru(std::move(soubor)), FPrazdny(fsPrazdnyAno), FHandleSouboru(prazdnyHandle)
{
    PripravPrazdny();
    FOtevrenSoubor = true;
}

TDralSouborVolny::~TDralSouborVolny()
{
    if (!FOtevrenSoubor)
        return;
    // The header is the only place the in-memory free positions persist, so it is rewritten only
    // after a text was stored or deleted.
    if (FZmeneno) {
        try {
            ZapisPfx();
        } catch (const Exception&) {
            // A destructor cannot report it; the texts themselves are already on disk.
        }
    }
    CloseExclusive(FHandleSouboru);
}

bool TDralSouborVolny::IsExistujeSoubor() const
{
    return FindFileIgnoringCase(FJmenoSouboru).has_value();
}

void TDralSouborVolny::SmazSoubor()
{
    if (!DeleteExclusive(FJmenoSouboru))
        throw Exception(ZpravaDrzenJinde(FJmenoSouboru));
}

void TDralSouborVolny::Zapis(long long offset, const void* data, std::size_t count)
{
    if (!WriteAt(FHandleSouboru, offset, data, count))
        throw Exception("Zapis do souboru s volnymi texty " + FJmenoSouboru + " se nezdaril");
}

void TDralSouborVolny::ZapisSlovo(long long offset, int slovo)
{
    char bytes[2];
    UlozSlovo(bytes, slovo);
    Zapis(offset, bytes, 2);
}

// Every public text call passes through here; a failed open leaves the flag false, so the next
// call tries again.
void TDralSouborVolny::Otevri()
{
    if (!FOtevrenSoubor)
        OtevriSoubor();
}

void TDralSouborVolny::OtevriSoubor()
{
    if (FPrazdny == fsPrazdnyAno) {
        if (IsExistujeSoubor())
            SmazSoubor();
        ZalozVolnyText();
    } else if (const auto existujici = FindFileIgnoringCase(FJmenoSouboru)) {
        FHandleSouboru = OpenExclusive(*existujici, false);
        if (FHandleSouboru < 0)
            throw Exception(ZpravaDrzenJinde(*existujici));
        // Later operations and messages use the name as found on disk, which may differ from the
        // requested one in letter case.
        FJmenoSouboru = *existujici;
    } else {
        ZalozVolnyText();
    }
    // The header is read back even for a file just built, so both paths end with checked free
    // positions; on failure the object stays closed.
    try {
        PrectiPfx();
    } catch (...) {
        CloseExclusive(FHandleSouboru);
        FHandleSouboru = -1;
        throw;
    }
    FOtevrenSoubor = true;
}

void TDralSouborVolny::ZalozVolnyText()
{
    FHandleSouboru = OpenExclusive(FJmenoSouboru, true);
    if (FHandleSouboru < 0)
        throw Exception(ZpravaDrzenJinde(FJmenoSouboru));
    PripravPrazdny();
}

// Lays out page 0 as the header and page 1 as the current short-text page with all 510 bytes free;
// the file is cut to exactly 1024 bytes first so FeofPos matches its real size.
void TDralSouborVolny::PripravPrazdny()
{
    FfreePart = VelikostStranky;
    FfreeRoot = 0;
    FeofPos = 2 * VelikostStranky;
    char marker[2];
    UlozSlovo(marker, -MaxKratkyText);
    if (::ftruncate(FHandleSouboru, FeofPos) != 0) {
        const int chyba = errno;
        CloseExclusive(FHandleSouboru);
        FHandleSouboru = -1;
        throw Exception("nepodarilo se otevrit soubor s volnymi texty: " + FJmenoSouboru + " (" +
                        SystemErrorText(chyba) + ")");
    }
    try {
        ZapisPfx();
    } catch (...) {
        CloseExclusive(FHandleSouboru);
        FHandleSouboru = -1;
        throw;
    }
    if (!WriteAt(FHandleSouboru, VelikostStranky, marker, 2)) {
        CloseExclusive(FHandleSouboru);
        FHandleSouboru = -1;
        throw Exception("chyba pri zapisu delky volneho textu");
    }
}

void TDralSouborVolny::PrectiPfx()
{
    char pfx[DelkaPfx] = {};
    const long long precteno = ReadAt(FHandleSouboru, 0, pfx, DelkaPfx);
    if (precteno < DelkaPfx || CtiSlovo(pfx) != 1)
        throw Exception("chyba pri cteni souboru s volnym textem");
    const auto freePart = static_cast<std::int32_t>(CtiDWord(pfx + 4));
    const std::uint32_t root = CtiDWord(pfx + 13);
    const std::uint32_t lastPage = CtiDWord(pfx + 17);
    // A header whose numbers point outside its own file would make later writes land anywhere.
    if (lastPage < 1 || lastPage >= static_cast<std::uint32_t>(MaxStranek) || root > lastPage)
        throw Exception("chyba pri cteni souboru s volnym textem");
    // Example: lastPage 3 gives eofPos 2048, four pages counting the header.
    const int eofPos = static_cast<int>(lastPage + 1) * VelikostStranky;
    // The free tail must sit in a text page, at in-page offset 510 or less, with room for its
    // 2-byte marker before the file end.
    if (freePart < VelikostStranky || freePart > eofPos - 2 || freePart % VelikostStranky > MaxKratkyText)
        throw Exception("chyba pri cteni souboru s volnym textem");
    FfreePart = freePart;
    // The header keeps page numbers, memory keeps byte offsets; root 0 means no freed pages, since
    // page 0 is never freed.
    FfreeRoot = static_cast<int>(root) * VelikostStranky;
    FeofPos = eofPos;
}

// Bytes 8 to 12 stay zero, and the word at 2 is not checked when reading.
void TDralSouborVolny::ZapisPfx()
{
    char pfx[DelkaPfx] = {};
    UlozSlovo(pfx, 1);
    UlozSlovo(pfx + 2, -1);
    UlozDWord(pfx + 4, static_cast<std::uint32_t>(FfreePart));
    UlozDWord(pfx + 13, static_cast<std::uint32_t>(FfreeRoot / VelikostStranky));
    UlozDWord(pfx + 17, static_cast<std::uint32_t>(FeofPos / VelikostStranky - 1));
    Zapis(0, pfx, DelkaPfx);
}

// Returns a page's byte offset, reusing the most recently freed page before growing the file by
// one.
int TDralSouborVolny::NovaStranka()
{
    if (FfreeRoot != 0) {
        const int stranka = FfreeRoot;
        char dalsi[4];
        if (ReadAt(FHandleSouboru, stranka, dalsi, 4) < 4)
            ChybaCteni();
        const std::uint32_t dalsiStranka = CtiDWord(dalsi);
        // The next free page must lie inside the file and not point straight back to this one.
        if (dalsiStranka >= static_cast<std::uint32_t>(FeofPos / VelikostStranky) ||
            dalsiStranka == static_cast<std::uint32_t>(stranka / VelikostStranky))
            ChybaCteni();
        FfreeRoot = static_cast<int>(dalsiStranka) * VelikostStranky;
        return stranka;
    }
    if (FeofPos / VelikostStranky >= MaxStranek)
        throw Exception("Soubor s volnymi texty " + FJmenoSouboru + " je plny");
    const int stranka = FeofPos;
    if (::ftruncate(FHandleSouboru, FeofPos + VelikostStranky) != 0)
        throw Exception("Zapis do souboru s volnymi texty " + FJmenoSouboru + " se nezdaril");
    FeofPos += VelikostStranky;
    return stranka;
}

// Freeing the last page shrinks the file instead; any other page is pushed onto the list by
// storing the old head's page number in its first 4 bytes.
void TDralSouborVolny::UvolniStranku(int offset)
{
    if (offset == FeofPos - VelikostStranky) {
        if (::ftruncate(FHandleSouboru, offset) != 0)
            throw Exception("Zapis do souboru s volnymi texty " + FJmenoSouboru + " se nezdaril");
        FeofPos = offset;
        return;
    }
    char dalsi[4];
    UlozDWord(dalsi, static_cast<std::uint32_t>(FfreeRoot / VelikostStranky));
    Zapis(offset, dalsi, 4);
    FfreeRoot = offset;
}

// If the text does not fit the current page, a new page is started and the old page's tail marker
// is left as it was.
int TDralSouborVolny::UlozKratkyText(const std::string& text)
{
    const int delka = static_cast<int>(text.size());
    // Free bytes after the tail marker: FfreePart 614 (in-page offset 102) gives 512 - 102 - 2 =
    // 408.
    int misto = VelikostStranky - FfreePart % VelikostStranky - 2;
    if (misto < delka) {
        FfreePart = NovaStranka();
        misto = MaxKratkyText;
    }
    const int pozice = FfreePart;
    std::vector<char> blok(static_cast<std::size_t>(delka) + 2);
    UlozSlovo(blok.data(), delka);
    std::memcpy(blok.data() + 2, text.data(), text.size());
    Zapis(pozice, blok.data(), blok.size());
    // Example: 100 bytes written at 512 leave 408 free and move the tail marker to 614.
    misto -= delka + 2;
    FfreePart = pozice + 2 + delka;
    if (misto <= 2) {
        // The at most 4 bytes left at the page end get no marker.
        FfreePart = NovaStranka();
        misto = MaxKratkyText;
    }
    ZapisSlovo(FfreePart, -misto);
    return pozice;
}

// The first page holds the length word and 506 text bytes, middle pages 508 each, linked by byte
// offset at 508. Example: 1200 bytes take 506 + 508 + 186 over three pages.
int TDralSouborVolny::UlozDlouhyText(const std::string& text)
{
    const int delka = static_cast<int>(text.size());
    const int prvni = NovaStranka();
    ZapisSlovo(prvni, delka);
    int stranka = prvni;
    int zacatek = 2;
    int kapacita = MaxKratkyText;
    int hotovo = 0;
    while (hotovo < delka) {
        const int zbyva = delka - hotovo;
        if (zbyva > kapacita) {
            const int dalsi = NovaStranka();
            char odkaz[4];
            UlozDWord(odkaz, static_cast<std::uint32_t>(dalsi));
            Zapis(stranka + OffsetOdkazu, odkaz, 4);
            Zapis(stranka + zacatek, text.data() + hotovo, static_cast<std::size_t>(kapacita - 4));
            hotovo += kapacita - 4;
            stranka = dalsi;
            zacatek = 0;
            kapacita = VelikostStranky;
        } else {
            // The final page has no link, so its text may run into the last 4 bytes.
            Zapis(stranka + zacatek, text.data() + hotovo, static_cast<std::size_t>(zbyva));
            hotovo = delka;
        }
    }
    return prvni;
}

int TDralSouborVolny::PrectiDelkuVolnehoTextu(int pozice)
{
    char slovo[2];
    // Page 0 is the header; no text starts there.
    if (pozice < VelikostStranky || ReadAt(FHandleSouboru, pozice, slovo, 2) < 2)
        throw Exception("chyba pri cteni delky volneho textu");
    // Read back unsigned so lengths from 32768 to 65535 stay positive.
    return static_cast<std::uint16_t>(CtiSlovo(slovo));
}

void TDralSouborVolny::PrectiVolnyTextDoBufferu(int pozice, char* buffer, int pocet)
{
    if (!FOtevrenSoubor)
        throw Exception("Soubor s volnymi texty neni otevren");
    const long long precteno = ReadAt(FHandleSouboru, pozice, buffer, static_cast<std::size_t>(pocet));
    if (precteno < 0)
        throw Exception("Cteni volneho textu se nezdarilo");
    // A short read means the position or length points past the file end.
    if (precteno < pocet)
        ChybaCteni();
}

// This link is a byte offset, unlike the page numbers in the free list and header.
int TDralSouborVolny::PrectiZacatekDalsiStranky(int stranka)
{
    char odkaz[4];
    if (ReadAt(FHandleSouboru, static_cast<long long>(stranka) + OffsetOdkazu, odkaz, 4) < 4)
        ChybaCteni();
    return static_cast<std::int32_t>(CtiDWord(odkaz));
}

namespace {

// Walks a long text's chain as reading does, checking every link: page-aligned, past the header, inside
// the file and not seen before.
std::vector<TUsekTextu> UsekyDlouhehoTextu(int pozice, int delka, long long velikostSouboru,
                                           const std::function<int(int)>& odkazZe)
{
    if (pozice % VelikostStranky != 0)
        ChybaCteni();
    std::vector<TUsekTextu> useky;
    // One flag per page, so a link outside the file or back to a visited page raises instead of
    // looping.
    std::vector<bool> navstiveno(static_cast<std::size_t>(velikostSouboru / VelikostStranky + 1), false);
    int stranka = pozice;
    int c = 2;
    int zbyva = delka;
    while (true) {
        if (stranka < VelikostStranky || stranka % VelikostStranky != 0 ||
            stranka / VelikostStranky >= static_cast<long long>(navstiveno.size()) ||
            navstiveno[static_cast<std::size_t>(stranka / VelikostStranky)])
            ChybaCteni();
        navstiveno[static_cast<std::size_t>(stranka / VelikostStranky)] = true;
        // Mirrors UlozDlouhyText: a page is linked when more remains than fits up to its end (510
        // on the first page, 512 later), and then carries 508 minus its start.
        if (zbyva > VelikostStranky - c) {
            useky.push_back({stranka, c, OffsetOdkazu - c});
            zbyva -= OffsetOdkazu - c;
            stranka = odkazZe(stranka);
            c = 0;
        } else {
            if (stranka + c + zbyva > velikostSouboru)
                ChybaCteni();
            useky.push_back({stranka, c, zbyva});
            return useky;
        }
    }
}

} // namespace

TLatin2String TDralSouborVolny::PrectiVolnyText(int pozice)
{
    Otevri();
    const int delka = PrectiDelkuVolnehoTextu(pozice);
    std::string text(static_cast<std::size_t>(delka), '\0');
    if (delka <= MaxKratkyText) {
        PrectiVolnyTextDoBufferu(pozice + 2, text.data(), delka);
        return TLatin2String::FromBytes(std::move(text));
    }
    const auto useky = UsekyDlouhehoTextu(pozice, delka, FileSizeOf(FHandleSouboru),
                                          [&](int stranka) { return PrectiZacatekDalsiStranky(stranka); });
    int hotovo = 0;
    for (const auto& usek : useky) {
        PrectiVolnyTextDoBufferu(usek.Stranka + usek.Zacatek, text.data() + hotovo, usek.Pocet);
        hotovo += usek.Pocet;
    }
    return TLatin2String::FromBytes(std::move(text));
}

int TDralSouborVolny::ZapisVolnyText(const TLatin2String& text)
{
    Otevri();
    if (text.Bytes().size() > static_cast<std::size_t>(MaxDelkaTextu))
        throw Exception("Volny text je delsi nez " + std::to_string(MaxDelkaTextu) + " bajtu");
    // Up to 510 bytes go in the short form, anything longer as a page chain.
    const int pozice = text.Bytes().size() <= static_cast<std::size_t>(MaxKratkyText)
                           ? UlozKratkyText(text.Bytes())
                           : UlozDlouhyText(text.Bytes());
    // Makes the destructor rewrite the header with the moved free positions.
    FZmeneno = true;
    return pozice;
}

void TDralSouborVolny::SmazVolnyText(int pozice)
{
    Otevri();
    // Only the length word at the position decides the short or long form, so it must be a
    // position that ZapisVolnyText returned.
    const int delka = PrectiDelkuVolnehoTextu(pozice);
    if (delka <= MaxKratkyText)
        VymazKratkyText(pozice, delka);
    else
        VymazDlouhyText(pozice, delka);
    FZmeneno = true;
}

void TDralSouborVolny::VymazDlouhyText(int pozice, int delka)
{
    const auto useky = UsekyDlouhehoTextu(pozice, delka, FileSizeOf(FHandleSouboru),
                                          [&](int stranka) { return PrectiZacatekDalsiStranky(stranka); });
    for (const auto& usek : useky)
        UvolniStranku(usek.Stranka);
}

void TDralSouborVolny::PrectiStranku(int stranka, char* obraz)
{
    if (ReadAt(FHandleSouboru, stranka, obraz, VelikostStranky) < VelikostStranky)
        ChybaCteni();
}

void TDralSouborVolny::ZapisStranku(int stranka, const char* obraz)
{
    Zapis(stranka, obraz, VelikostStranky);
}

// Marks a short block free by negating its length word in a page image, merges free neighbours,
// then writes the page back or releases it.
void TDralSouborVolny::VymazKratkyText(int pozice, int delka)
{
    const int stranka = pozice - pozice % VelikostStranky;
    const int a = pozice % VelikostStranky;
    if (a > MaxKratkyText)
        ChybaCteni();
    char obraz[VelikostStranky];
    PrectiStranku(stranka, obraz);
    UlozSlovo(obraz + a, -delka);
    SpojVymazaneTexty(stranka, obraz);
    // A page that has become one free block is released unless it holds the free tail, which the
    // merge moves to the page start when it absorbs it.
    if (CtiSlovo(obraz) <= -MaxKratkyText && stranka != FfreePart)
        UvolniStranku(stranka);
    else
        ZapisStranku(stranka, obraz);
}

// Walks blocks from offset 0 up to the free tail, joining each free block with free blocks right
// after it; the joined block grows by the absorbed size plus its 2-byte word.
void TDralSouborVolny::SpojVymazaneTexty(int stranka, char* obraz)
{
    int a = 0;
    while (a < MaxKratkyText && stranka + a != FfreePart) {
        const int w = CtiSlovo(obraz + a);
        if (w > 0) {
            // A live block that would run past the page end ends the walk.
            if (a + 2 + w > VelikostStranky)
                return;
            a += 2 + w;
            continue;
        }
        // Example: -100 at 0 and -50 at 102 become -152 at 0, still ending at 154.
        const int dalsi = a + 2 - w;
        if (dalsi >= MaxKratkyText)
            return;
        const int w2 = CtiSlovo(obraz + dalsi);
        if (w2 > 0) {
            a = dalsi;
            continue;
        }
        // a is not advanced, so the grown block is tried against the next block too.
        UlozSlovo(obraz + a, -((-w) + (-w2) + 2));
        // When the absorbed block was the free tail, the marker moves back to the merged block's
        // start, so new short texts reuse the freed space.
        if (stranka + dalsi == FfreePart) {
            FfreePart = stranka + a;
            return;
        }
    }
}
