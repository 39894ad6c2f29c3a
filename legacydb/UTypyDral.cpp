/*
 * Reads and writes the values of legacy record fields in place, one codec object per field kind,
 * each working on the field's bytes at the position the caller passes. The base class TTypDral
 * gives neutral values from getters of kinds a codec does not hold and throws from setters of such
 * kinds, so each subclass overrides only its own getter, setter, GetValue and SetValue. The width
 * of an F field is fixed in its constructor by KolikBajtu. A fields write through ZapisCP852 and
 * fall back to the platform conversion. T fields keep only a position and read, write and release
 * the text through the IDBVeta given at construction.
 */
#include "legacydb/UTypyDral.h"

#include "legacydb/UKonverze.h"
#include "legacydb/UPomocneFunkce.h"
#include "platform/core/types/Exception.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

// Day 1 of the stored day numbers is 1 January of the year 1; the program's day 0 is 30 December 1899.
constexpr double PosunDnu = 693594.0;

// The widest F field the layer handles: 18 digits still fit a 64-bit integer.
constexpr int MaxCislicF = 18;

// Largest number of cislic decimal digits, 10^cislic - 1: 3 gives 999, 0 gives 0.
std::int64_t MaxDesetinneCislo(int cislic)
{
    std::int64_t m = 1;
    for (int i = 0; i < cislic; ++i)
        m *= 10;
    return m - 1;
}

// Least byte count k with 256^k at least twice maximum, so k bytes of two's complement hold
// -maximum..maximum. Example: 999 doubles to 1998, above 256 but not above 65536, so 2 bytes; 0
// gives 1 byte.
int KolikBajtu(std::int64_t maximum)
{
    int k = 1;
    // Kept in 128 bits because for 18 digits c reaches 256^8 = 2^64, which 64 bits cannot hold.
    unsigned __int128 c = 256;
    while (2 * static_cast<unsigned __int128>(maximum) > c) {
        c *= 256;
        ++k;
    }
    return k;
}

// Scale of the stored integer, 10^cislicZaCarkou (2 gives 100); no fraction digits give 1.
std::int64_t getRadCisla(int cislicZaCarkou)
{
    return cislicZaCarkou <= 0 ? 1 : MaxDesetinneCislo(cislicZaCarkou) + 1;
}

// Code page 852 byte of each character below U+2600 (the highest of the code page is U+25A0), 0 where the
// code page has none; built once as the inverse of the platform's decoding.
constexpr char32_t KonecTabulky = 0x2600;

const std::array<unsigned char, KonecTabulky>& TabulkaCP852()
{
    static const std::array<unsigned char, KonecTabulky> tabulka = [] {
        std::array<unsigned char, KonecTabulky> t{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            // Each high byte is decoded on its own; a byte the code page does not define comes
            // back as U+FFFD and is skipped below, so no code point maps to it.
            const std::string utf8 = CodePageToUtf8(std::string(1, static_cast<char>(b)), TCodePage::CP852);
            const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
            char32_t cp = 0;
            // Only 2- and 3-byte forms occur below U+2600; any other length leaves cp 0, which is
            // not stored.
            if (utf8.size() == 2)
                cp = (u[0] & 0x1Fu) << 6 | (u[1] & 0x3Fu);
            else if (utf8.size() == 3)
                cp = (u[0] & 0x0Fu) << 12 | (u[1] & 0x3Fu) << 6 | (u[2] & 0x3Fu);
            if (cp >= 0x80 && cp < KonecTabulky && cp != 0xFFFD)
                t[cp] = static_cast<unsigned char>(b);
        }
        return t;
    }();
    return tabulka;
}

// Code page 852 bytes of the text's first characters, written straight into the field: a record is composed
// without a temporary string per field. Returns false on anything but plain code page 852 characters (a
// character the code page lacks, malformed UTF-8); the caller then converts the whole text the platform's
// way, which decides those cases.
bool ZapisCP852(const std::string& text, char* pole, std::size_t sirka, std::size_t& zapsano)
{
    static const auto& tabulka = TabulkaCP852();
    zapsano = 0;
    std::size_t i = 0;
    // Plain ASCII, most of what records hold, goes over eight bytes at a time.
    while (i + 8 <= text.size() && zapsano + 8 <= sirka) {
        std::uint64_t osm;
        // memcpy avoids an unaligned read; the mask tests the top bit of all eight bytes at once,
        // and any non-ASCII byte hands the rest to the byte loop below.
        std::memcpy(&osm, text.data() + i, 8);
        if (osm & 0x8080808080808080ull)
            break;
        std::memcpy(pole + zapsano, &osm, 8);
        i += 8;
        zapsano += 8;
    }
    // Stops when the field is full, so text longer than the field is cut and true is returned even
    // if later characters have no code page 852 byte.
    while (i < text.size() && zapsano < sirka) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            pole[zapsano++] = static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        // Two-byte form: a lead of 0xC2..0xDF, which cannot be overlong, and one continuation
        // byte; a missing or wrong continuation byte fails the fast path.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            i += 2;
        } else if (c >= 0xE0 && c <= 0xE2 && i + 2 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
            // Leads up to 0xE2 reach at most U+2FFF, which covers the table's range; higher leads
            // and 4-byte forms fail.
            cp = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            i += 3;
            if (cp < 0x800)
                return false; // overlong
        } else {
            return false;
        }
        // Bytes already written stay, but the caller's fallback rewrites the field from its start.
        if (cp >= KonecTabulky || tabulka[cp] == 0)
            return false;
        pole[zapsano++] = static_cast<char>(tabulka[cp]);
    }
    return true;
}

} // namespace

// --- TTypDral: what a type does not support ---

void TTypDral::NeniPodporovano()
{
    // Every setter of a kind the codec does not hold ends here, so writing the wrong kind is an
    // error while reading it is not.
    throw Exception("Tato metoda neni podporovana");
}

Currency TTypDral::GetAsCurrency(const char*) const
{
    return {};
}

double TTypDral::GetAsDouble(const char*) const
{
    return 0;
}

std::int64_t TTypDral::GetAsInteger(const char*) const
{
    return 0;
}

std::string TTypDral::GetAsString(const char*) const
{
    return {};
}

bool TTypDral::GetAsBoolean(const char*) const
{
    return false;
}

Variant TTypDral::GetValue(const char*) const
{
    return Variant::Null();
}

void TTypDral::SetAsCurrency(char*, Currency)
{
    NeniPodporovano();
}

void TTypDral::SetAsDouble(char*, double)
{
    NeniPodporovano();
}

void TTypDral::SetAsInteger(char*, std::int64_t)
{
    NeniPodporovano();
}

void TTypDral::SetAsString(char*, const std::string&)
{
    NeniPodporovano();
}

void TTypDral::SetAsBoolean(char*, bool)
{
    NeniPodporovano();
}

void TTypDral::SetValue(char*, const Variant&)
{
    NeniPodporovano();
}

// --- F ---

TTypF::TTypF(int cislicPredCarkou, int cislicZaCarkou)
    : FCislicPredCarkou(cislicPredCarkou), FCislicZaCarkou(cislicZaCarkou)
{
    // Both digit counts are limited to 18 so that 10^digits - 1 and the scale from getRadCisla fit
    // in 64 bits. Example F(5,2): 7 digits, largest 9999999, twice that 19999998 exceeds 256^3, so
    // 4 bytes; a count of 0 or less gives 1 byte.
    const int cislic = cislicPredCarkou + cislicZaCarkou;
    if (cislic > MaxCislicF || cislicZaCarkou > MaxCislicF)
        throw Exception("Typ F s " + std::to_string(cislic) + " cislicemi neni podporovan");
    FPocetBajtu = KolikBajtu(cislic <= 0 ? 0 : MaxDesetinneCislo(cislic));
}

void TTypF::NastavVychoziHodnotu(char* poziceUdaje)
{
    // All zero bytes are the value 0.
    std::memset(poziceUdaje, 0, static_cast<std::size_t>(FPocetBajtu));
}

Currency TTypF::GetAsCurrency(const char* poziceUdaje) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(poziceUdaje);
    // Sign extension: a set top bit in the first byte starts from all ones, which the shifts leave
    // above the field's bytes. Example: the 2 bytes FF 38 give -200.
    std::uint64_t bits = (p[0] & 0x80) ? ~std::uint64_t{0} : 0;
    for (int i = 0; i < FPocetBajtu; ++i)
        bits = (bits << 8) | p[i];
    // Multiplied in 128 bits so the product cannot overflow before the range check, then divided
    // by 10^z with half-to-even rounding: a stored -200 with z = 2 yields -2 × Currency::Scale
    // units.
    const __int128 scaled = static_cast<__int128>(static_cast<std::int64_t>(bits)) * Currency::Scale;
    if (scaled > INT64_MAX || scaled < INT64_MIN)
        throw Exception("Invalid floating point operation");
    return Currency::FromUnits(
        static_cast<std::int64_t>(DivRoundHalfEven(scaled, getRadCisla(FCislicZaCarkou))));
}

Variant TTypF::GetValue(const char* poziceUdaje) const
{
    return Variant(GetAsCurrency(poziceUdaje));
}

void TTypF::SetAsCurrency(char* poziceUdaje, Currency value)
{
    // The integer is written most significant byte first into the field's FPocetBajtu bytes;
    // higher bits are dropped, and a negative value keeps its two's-complement form, which
    // GetAsCurrency sign-extends back.
    auto v = static_cast<std::uint64_t>(CurrencyToInt64(FCislicZaCarkou, value));
    for (int i = FPocetBajtu - 1; i >= 0; --i) {
        poziceUdaje[i] = static_cast<char>(v & 0xFF);
        v >>= 8;
    }
}

void TTypF::SetValue(char* poziceUdaje, const Variant& value)
{
    SetAsCurrency(poziceUdaje, value.AsCurrency());
}

// --- A ---

TTypA::TTypA(int delka, bool sifra) : FPocetZnaku(delka < 0 ? 0 : delka), FSifrovano(sifra) {}

// An empty text makes the field all spaces, scrambled when FSifrovano is set.
void TTypA::NastavVychoziHodnotu(char* poziceUdaje)
{
    SetAsString(poziceUdaje, std::string());
}

std::string TTypA::GetAsString(const char* poziceUdaje) const
{
    if (FPocetZnaku == 0)
        return {};
    // The copy is unscrambled with the same PouzijSifru call SetAsString applies, leaving the
    // record untouched; padding spaces are kept in the result.
    std::string bytes(poziceUdaje, static_cast<std::size_t>(FPocetZnaku));
    if (FSifrovano)
        PouzijSifru(bytes.data(), bytes.size());
    return CodePageToUtf8(bytes, TCodePage::CP852);
}

Variant TTypA::GetValue(const char* poziceUdaje) const
{
    return Variant(GetAsString(poziceUdaje));
}

void TTypA::SetAsString(char* poziceUdaje, const std::string& value)
{
    const auto width = static_cast<std::size_t>(FPocetZnaku);
    // A field of length 0 holds nothing; its position may be the end of a buffer without storage.
    if (width == 0)
        return;
    std::size_t n = 0;
    // The fallback converts the whole text, with '?' for characters the code page lacks and for
    // malformed bytes, then cuts it to the field width.
    if (!ZapisCP852(value, poziceUdaje, width, n)) {
        const std::string bytes = Utf8ToCodePage(value, TCodePage::CP852);
        n = std::min(bytes.size(), width);
        std::memcpy(poziceUdaje, bytes.data(), n);
    }
    // Padding comes before scrambling, so the whole width is scrambled, as GetAsString reads it
    // back.
    std::memset(poziceUdaje + n, ' ', width - n);
    if (FSifrovano)
        PouzijSifru(poziceUdaje, width);
}

void TTypA::SetValue(char* poziceUdaje, const Variant& value)
{
    // A held string is passed by reference without conversion; any other kind goes through
    // Variant::AsString.
    if (const auto* text = std::get_if<std::string>(&value.Value()))
        SetAsString(poziceUdaje, *text);
    else
        SetAsString(poziceUdaje, value.AsString());
}

// --- N ---

TTypN::TTypN(int delka) : FDelka(delka < 0 ? 0 : delka) {}

void TTypN::NastavVychoziHodnotu(char* poziceUdaje)
{
    SetAsInteger(poziceUdaje, 0);
}

std::int64_t TTypN::GetAsInteger(const char* poziceUdaje) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(poziceUdaje);
    // Unsigned arithmetic: a damaged field of many nibbles wraps instead of overflowing.
    std::uint64_t value = 0;
    std::uint64_t rad = 1;
    int bajt = GetPocetBajtu() - 1;
    // Digits are read from the last byte backwards, least significant first; with an odd length
    // the last byte's low nibble is the pad, so reading starts at its high nibble. Example: 3
    // digits in bytes 12 30 give 3, then 2 × 10, then 1 × 100, so 123.
    bool horni = FDelka % 2 == 1;
    for (int i = 0; i < FDelka; ++i) {
        // A nibble above 9 is not rejected; it adds its own value times its place.
        const unsigned nibble = horni ? p[bajt] >> 4 : p[bajt] & 0x0F;
        value += nibble * rad;
        rad *= 10;
        if (horni)
            --bajt;
        horni = !horni;
    }
    return static_cast<std::int64_t>(value);
}

Variant TTypN::GetValue(const char* poziceUdaje) const
{
    return Variant(GetAsInteger(poziceUdaje));
}

void TTypN::SetAsInteger(char* poziceUdaje, std::int64_t value)
{
    // Two digits per byte from the last byte backwards; an odd count leaves the last byte's low nibble 0.
    // A negative value has no defined digits; its two's-complement form is written as if unsigned.
    static constexpr auto bcd = [] {
        std::array<unsigned char, 100> t{};
        for (unsigned d = 0; d < 100; ++d)
            t[d] = static_cast<unsigned char>((d / 10) << 4 | d % 10);
        return t;
    }();
    auto* p = reinterpret_cast<unsigned char*>(poziceUdaje);
    auto v = static_cast<std::uint64_t>(value);
    int bajt = GetPocetBajtu() - 1;
    // Example: 123 in 3 digits puts 0x30 in the last byte and bcd[12] = 0x12 in the byte before.
    // Digits beyond the field's length are dropped.
    if (FDelka % 2 == 1) {
        p[bajt--] = static_cast<unsigned char>((v % 10) << 4);
        v /= 10;
    }
    // Eight digits at a time in 32-bit arithmetic, whose two halves do not wait for each other.
    for (; bajt >= 3; bajt -= 4) {
        // Each pass fills the four bytes bajt - 3 to bajt with eight digits, the lowest four in
        // the two later bytes.
        const auto osm = static_cast<std::uint32_t>(v % 100000000);
        v /= 100000000;
        const std::uint32_t nizsi = osm % 10000, vyssi = osm / 10000;
        p[bajt] = bcd[nizsi % 100];
        p[bajt - 1] = bcd[nizsi / 100];
        p[bajt - 2] = bcd[vyssi % 100];
        p[bajt - 3] = bcd[vyssi / 100];
    }
    // The remaining bytes, fewer than four, take two digits each.
    for (; bajt >= 0; --bajt) {
        p[bajt] = bcd[v % 100];
        v /= 100;
    }
}

void TTypN::SetValue(char* poziceUdaje, const Variant& value)
{
    SetAsInteger(poziceUdaje, value.AsInt64());
}

// --- D ---

void TTypD::NastavVychoziHodnotu(char* poziceUdaje)
{
    std::memset(poziceUdaje, 0, 6);
}

double TTypD::GetAsDouble(const char* poziceUdaje) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(poziceUdaje);
    // Byte 0 is a biased binary exponent, bytes 1 to 5 a little-endian 39-bit fraction with an
    // implied leading 1, and the top bit of byte 5 the sign.
    const int exponent = p[0];
    if (exponent == 0)
        return 0;
    const std::uint64_t fraction = std::uint64_t{p[1]} | std::uint64_t{p[2]} << 8 |
                                   std::uint64_t{p[3]} << 16 | std::uint64_t{p[4]} << 24 |
                                   std::uint64_t{p[5] & 0x7Fu} << 32;
    // (2^39 + fraction) × 2^(exponent-168) equals (1 + fraction/2^39) × 2^(exponent-129); bytes
    // 129 0 0 0 0 0 give 1.
    double value = std::ldexp(static_cast<double>((std::uint64_t{1} << 39) | fraction), exponent - 129 - 39);
    if (p[5] & 0x80)
        value = -value;
    // A stored day number of 693595 reads as 1.
    return value - PosunDnu;
}

Variant TTypD::GetValue(const char* poziceUdaje) const
{
    return Variant(GetAsDouble(poziceUdaje));
}

void TTypD::SetAsDouble(char* poziceUdaje, double value)
{
    unsigned char bytes[6] = {};
    // A value of 0, or one whose stored day number is 0, writes six zero bytes, so that day reads
    // back as no date.
    if (value != 0) {
        const double stored = value + PosunDnu;
        if (!std::isfinite(stored))
            throw Exception("Floating point overflow");
        if (stored != 0) {
            int exp2 = 0;
            const double mantissa = std::frexp(std::fabs(stored), &exp2); // stored = mantissa x 2^exp2
            auto bits53 = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
            // Keeps the 52 bits below the leading 1 and rounds them to 39 by adding half the
            // weight of the 13 dropped bits. Example: stored 1 gives mantissa 0.5 and exp2 1,
            // bits53 = 2^52, fraction 0 and exponent 129.
            std::uint64_t fraction =
                ((bits53 & ((std::uint64_t{1} << 52) - 1)) + (std::uint64_t{1} << 12)) >> 13;
            // frexp's mantissa lies in [0.5, 1) while the format's lies in [1, 2), hence the -1;
            // 129 is the bias GetAsDouble subtracts.
            int exponent = exp2 - 1 + 129;
            // Rounding carried into bit 39: the mantissa reached 2, which is 1 with the next
            // exponent.
            if (fraction >> 39) {
                fraction = 0;
                ++exponent;
            }
            if (exponent > 255)
                throw Exception("Floating point overflow");
            // An exponent below 1 is too small for the format and leaves zero bytes.
            if (exponent >= 1) {
                bytes[0] = static_cast<unsigned char>(exponent);
                for (int i = 1; i <= 5; ++i)
                    bytes[i] = static_cast<unsigned char>(fraction >> (8 * (i - 1)));
                bytes[5] &= 0x7F;
                if (stored < 0)
                    bytes[5] |= 0x80;
            }
        }
    }
    std::memcpy(poziceUdaje, bytes, 6);
}

void TTypD::SetValue(char* poziceUdaje, const Variant& value)
{
    SetAsDouble(poziceUdaje, value.AsFloat());
}

// --- T ---

TTypT::TTypT(IDBVeta* dbVeta, bool sifra) : FDBVeta(dbVeta), FSifrovano(sifra) {}

std::int32_t TTypT::GetHodnota(const char* poziceUdaje)
{
    const auto* p = reinterpret_cast<const unsigned char*>(poziceUdaje);
    // Read byte by byte, so alignment and host byte order do not matter.
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

void TTypT::SetHodnota(char* poziceUdaje, std::int32_t pozice)
{
    const auto v = static_cast<std::uint32_t>(pozice);
    for (int i = 0; i < 4; ++i)
        poziceUdaje[i] = static_cast<char>(v >> (8 * i));
}

void TTypT::NastavVychoziHodnotu(char* poziceUdaje)
{
    SetHodnota(poziceUdaje, 0);
}

std::string TTypT::GetAsString(const char* poziceUdaje) const
{
    const std::int32_t pozice = GetHodnota(poziceUdaje);
    // Position 0 means no text, so the free-text file is not read.
    if (pozice == 0)
        return {};
    TLatin2String text = FDBVeta->PrectiVolnyText(pozice);
    if (FSifrovano)
        text = PouzijSifru(text);
    return text.ToUtf8();
}

Variant TTypT::GetValue(const char* poziceUdaje) const
{
    return Variant(GetAsString(poziceUdaje));
}

void TTypT::Zapis(char* poziceUdaje, TLatin2String text)
{
    if (FSifrovano)
        text = PouzijSifru(text);
    // Any old text is released first, even when the new one is equal, and the field then takes the
    // position ZapisVolnyText returns.
    const std::int32_t stara = GetHodnota(poziceUdaje);
    if (stara != 0) {
        FDBVeta->SmazVolnyText(stara);
        // The field never points at a released text, even when writing the new one fails.
        SetHodnota(poziceUdaje, 0);
    }
    // When the text, scrambled if FSifrovano is set, has no bytes, nothing is written and the
    // field stays 0.
    if (!text.Bytes().empty())
        SetHodnota(poziceUdaje, FDBVeta->ZapisVolnyText(text));
}

void TTypT::SetAsString(char* poziceUdaje, const std::string& value)
{
    Zapis(poziceUdaje, TLatin2String::FromUtf8(value));
}

void TTypT::SetValue(char* poziceUdaje, const Variant& value)
{
    Zapis(poziceUdaje, TLatin2String::FromUtf8(value.AsString()));
}

// --- B ---

void TTypB::NastavVychoziHodnotu(char* poziceUdaje)
{
    poziceUdaje[0] = 0;
}

bool TTypB::GetAsBoolean(const char* poziceUdaje) const
{
    return poziceUdaje[0] != 0;
}

Variant TTypB::GetValue(const char* poziceUdaje) const
{
    return Variant(GetAsBoolean(poziceUdaje));
}

void TTypB::SetAsBoolean(char* poziceUdaje, bool value)
{
    poziceUdaje[0] = value ? 1 : 0;
}

void TTypB::SetValue(char* poziceUdaje, const Variant& value)
{
    SetAsBoolean(poziceUdaje, value.AsBoolean());
}
