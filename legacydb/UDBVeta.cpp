/*
 * Keeps the declared fields of one record together with its byte buffer, and reads and writes
 * field values by name. Each Pridej method appends a field through PridejUdaj, which places it at
 * the running offset, grows both the buffer and the default-record copy, and writes the field's
 * default bytes into that copy. Every Get and Set finds its field with GetUlozenyUdaj, which first
 * tries the entry after the previous hit and otherwise asks the name map, then passes the codec a
 * pointer into the buffer. Names compare with only ASCII letters folded, and the map's hash and
 * equality follow that same rule.
 */
#include "legacydb/UDBVeta.h"

#include "platform/core/types/Exception.h"

#include <cstdint>
#include <cstring>

namespace {

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Field names are short, and a record sets a hundred fields by name: two overlapping loads from each end
// compare a name of 4 to 16 bytes without a loop whose length the processor must guess.
template <typename T>
T Load(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool SameBytes(const char* a, const char* b, std::size_t n)
{
    // For n = 10 the two 8-byte loads cover bytes 0–7 and 2–9; the overlapping bytes are compared
    // twice, and between them every byte is covered.
    if (n >= 8 && n <= 16)
        return Load<std::uint64_t>(a) == Load<std::uint64_t>(b) &&
               Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    if (n >= 4 && n < 8)
        return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
               Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
    // Lengths 1 to 3 and lengths over 16 fall to memcmp; n == 0 counts as equal without calling
    // it.
    return n == 0 || std::memcmp(a, b, n) == 0;
}

// Only the ASCII letters fold: "Č" and "č" stay different names, as in the legacy application.
inline bool EqualsUpperAscii(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // A byte-equal pair is the common case, and it skips the per-character fold.
    if (SameBytes(a.data(), b.data(), a.size()))
        return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// Records are at most 65535 bytes (the header stores the length in 16 bits); a larger declaration is
// refused before the buffer grows without bound.
constexpr int MaxDelkaVety = 65535;

} // namespace

std::size_t TDBVeta::THashNazvu::operator()(const std::string& nazev) const
{
    // Each byte is upper-cased before it is mixed in (XOR, then multiply), so "Cena" and "CENA"
    // hash alike, as the case-folding equality requires of equal keys.
    std::size_t hash = 14695981039346656037ull;
    for (char c : nazev)
        hash = (hash ^ static_cast<unsigned char>(UpperAscii(c))) * 1099511628211ull;
    return hash;
}

bool TDBVeta::TStejnyNazev::operator()(const std::string& a, const std::string& b) const
{
    return EqualsUpperAscii(a, b);
}

// In an indexed file the record starts with one deleted-flag byte, so fields begin at offset 1;
// with no file they begin at 0.
TDBVeta::TDBVeta(IDralSoubor* soubor)
    : FSoubor(soubor), FIndexovany(soubor && soubor->IsIndexovany()), FPoziceProNovyUdaj(FIndexovany ? 1 : 0)
{
    FBuffer.assign(static_cast<std::size_t>(FPoziceProNovyUdaj), 0);
    FPrazdnaVeta = FBuffer;
}

void TDBVeta::PridejUdaj(const std::string& nazevUdaje, std::unique_ptr<TTypDral> udaj)
{
    const int sirka = udaj->GetPocetBajtu();
    // Summed in long long so that a huge declared width cannot overflow int before the check; for
    // example, offset 65530 plus a width of 10 is refused.
    if (static_cast<long long>(FPoziceProNovyUdaj) + sirka > MaxDelkaVety)
        throw Exception("Veta je delsi nez " + std::to_string(MaxDelkaVety) + " bajtu, udaj " + nazevUdaje);
    TUlozenyUdaj entry;
    entry.NazevSloupce = nazevUdaje;
    entry.PoziceVBufferu = FPoziceProNovyUdaj;
    entry.Udaj = std::move(udaj);
    // emplace keeps the first entry for a name, so a later duplicate gets PrvniSNazvem false and
    // is never returned by a lookup.
    entry.PrvniSNazvem = FPoradiUdaju.emplace(nazevUdaje, FUdajeVety.size()).second;
    FPoziceProNovyUdaj += sirka;
    // The live buffer grows with zeros; only FPrazdnaVeta receives defaults, so the current
    // record's new bytes stay zero until InicializaceVety.
    FBuffer.resize(static_cast<std::size_t>(FPoziceProNovyUdaj), 0);
    FPrazdnaVeta.resize(FBuffer.size(), 0);
    // A field of length 0 has no bytes to set (and may sit past the end of a buffer without storage).
    if (sirka > 0)
        entry.Udaj->NastavVychoziHodnotu(FPrazdnaVeta.data() + entry.PoziceVBufferu);
    FUdajeVety.push_back(std::move(entry));
}

void TDBVeta::PridejTypN(const std::string& nazevUdaje, int delka)
{
    PridejUdaj(nazevUdaje, std::make_unique<TTypN>(delka));
}

void TDBVeta::PridejTypA(const std::string& nazevUdaje, int delka, bool sifra)
{
    PridejUdaj(nazevUdaje, std::make_unique<TTypA>(delka, sifra));
}

void TDBVeta::PridejTypF(const std::string& nazevUdaje, int predCarkou, int zaCarkou)
{
    PridejUdaj(nazevUdaje, std::make_unique<TTypF>(predCarkou, zaCarkou));
}

void TDBVeta::PridejTypD(const std::string& nazevUdaje)
{
    PridejUdaj(nazevUdaje, std::make_unique<TTypD>());
}

void TDBVeta::PridejTypT(const std::string& nazevUdaje, bool sifra)
{
    PridejUdaj(nazevUdaje, std::make_unique<TTypT>(this, sifra));
    // A single free-text field is enough to mark the record, and the data file then opens its
    // free-text file.
    FVolnyText = true;
}

void TDBVeta::PridejTypB(const std::string& nazevUdaje)
{
    PridejUdaj(nazevUdaje, std::make_unique<TTypB>());
}

inline TUlozenyUdaj& TDBVeta::GetUlozenyUdaj(const std::string& nazevUdaje)
{
    // Example: with fields A, B and C, finding A sets FOdhad to 1, so a request for B compares one
    // name and skips the map. A duplicate name at the guessed place falls through, because only
    // first entries may match.
    if (FOdhad < FUdajeVety.size()) {
        TUlozenyUdaj& guess = FUdajeVety[FOdhad];
        if (guess.PrvniSNazvem && EqualsUpperAscii(guess.NazevSloupce, nazevUdaje)) {
            ++FOdhad;
            return guess;
        }
    }
    return NajdiUlozenyUdaj(nazevUdaje);
}

TUlozenyUdaj& TDBVeta::NajdiUlozenyUdaj(const std::string& nazevUdaje)
{
    if (const auto nalezeny = FPoradiUdaju.find(nazevUdaje); nalezeny != FPoradiUdaju.end()) {
        // Re-seeds the guess, so that after an out-of-order access the sequential path resumes
        // from the next field.
        FOdhad = nalezeny->second + 1;
        return FUdajeVety[nalezeny->second];
    }
    throw Exception("Doslo k chybe programu, sloupec " + nazevUdaje + " nebyl nalezen");
}

std::string TDBVeta::GetAsString(const std::string& nazevUdaje)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    return u.Udaj->GetAsString(Pozice(u));
}

void TDBVeta::SetAsString(const std::string& nazevUdaje, const std::string& value)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    u.Udaj->SetAsString(Pozice(u), value);
}

std::int64_t TDBVeta::GetAsInteger(const std::string& nazevUdaje)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    return u.Udaj->GetAsInteger(Pozice(u));
}

void TDBVeta::SetAsInteger(const std::string& nazevUdaje, std::int64_t value)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    u.Udaj->SetAsInteger(Pozice(u), value);
}

Currency TDBVeta::GetAsCurrency(const std::string& nazevUdaje)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    return u.Udaj->GetAsCurrency(Pozice(u));
}

void TDBVeta::SetAsCurrency(const std::string& nazevUdaje, Currency value)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    u.Udaj->SetAsCurrency(Pozice(u), value);
}

double TDBVeta::GetAsDouble(const std::string& nazevUdaje)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    return u.Udaj->GetAsDouble(Pozice(u));
}

void TDBVeta::SetAsDouble(const std::string& nazevUdaje, double value)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    u.Udaj->SetAsDouble(Pozice(u), value);
}

bool TDBVeta::GetAsBoolean(const std::string& nazevUdaje)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    return u.Udaj->GetAsBoolean(Pozice(u));
}

void TDBVeta::SetAsBoolean(const std::string& nazevUdaje, bool value)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    u.Udaj->SetAsBoolean(Pozice(u), value);
}

Variant TDBVeta::GetValue(const std::string& nazevUdaje)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    return u.Udaj->GetValue(Pozice(u));
}

void TDBVeta::SetValue(const std::string& nazevUdaje, const Variant& value)
{
    auto& u = GetUlozenyUdaj(nazevUdaje);
    u.Udaj->SetValue(Pozice(u), value);
}

bool TDBVeta::IsSmazana() const
{
    // The flag byte exists only in indexed files; any nonzero value there counts as deleted.
    return FIndexovany && FBuffer[0] != 0;
}

bool TDBVeta::IsUdajVolnyText() const
{
    return FVolnyText;
}

void TDBVeta::SetVetaSmazana()
{
    if (!FIndexovany)
        throw Exception("Nemuzu oznacit vetu jako smazanou pro neindexovany soubor");
    FBuffer[0] = 1;
}

void TDBVeta::InicializaceVety()
{
    // Every field's default bytes at once; the deleted flag before the first field stays as it is.
    const std::size_t prvni = FIndexovany ? 1 : 0;
    // A record of fields of length 0 alone has no bytes, and an empty buffer may have no storage at all.
    if (FBuffer.size() > prvni)
        std::memcpy(FBuffer.data() + prvni, FPrazdnaVeta.data() + prvni, FBuffer.size() - prvni);
}

IDralSoubor& TDBVeta::Soubor()
{
    // A buffer made with nullptr, or one detached by OdpojSoubor, raises here instead of
    // dereferencing.
    if (!FSoubor)
        throw Exception("Soubor s volnymi texty neni otevren");
    return *FSoubor;
}

TLatin2String TDBVeta::PrectiVolnyText(int pozice)
{
    return Soubor().PrectiVolnyText(pozice);
}

int TDBVeta::ZapisVolnyText(const TLatin2String& text)
{
    return Soubor().ZapisVolnyText(text);
}

void TDBVeta::SmazVolnyText(int pozice)
{
    return Soubor().SmazVolnyText(pozice);
}
