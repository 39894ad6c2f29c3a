/*
 * Records, per element local name and in order, which row and fields filled each element.
 * Generators record through ZaznamenejPuvod while a TAktivniZaznamPuvodu scope holds a record.
 * Najdi and Pocet look the records up later by name and place, and PopisRadku and HodnotaVeZprave
 * word rows and values for messages.
 */
#include "frame/UZaznamPuvodu.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"

namespace {

// Per thread, so a save on another thread never records into this one; TAktivniZaznamPuvodu's
// destructor restores it.
thread_local TZaznamPuvodu* gAktivni = nullptr;

std::string BezPredpony(const std::string& Nazev)
{
    const std::size_t dvojtecka = Nazev.find(':');
    // Only the first colon counts: "x:VetaA4" gives "VetaA4", and a name without a colon stays
    // whole.
    return dvojtecka == std::string::npos ? Nazev : Nazev.substr(dvojtecka + 1);
}

} // namespace

std::string TPuvodPrvku::PoleProPrvek(const std::string& Nazev) const
{
    const std::string hledany = BezPredpony(Nazev);
    for (const auto& [prvek, pole] : Pole)
        if (BezPredpony(prvek) == hledany)
            return pole;
    return {};
}

void TZaznamPuvodu::Zaznamenej(const std::string& Prvek, const std::string& Radek,
                               const std::vector<std::pair<std::string, std::string>>& Pole,
                               const void* Token)
{
    TZaznamy& zaznamy = FPrvky[BezPredpony(Prvek)];
    // A non-null token equal to the previous record's merges into that record, so the place count
    // grows once per element. A null token always opens a new record.
    if (Token && Token == zaznamy.PosledniToken && !zaznamy.Prvky.empty()) {
        TPuvodPrvku& posledni = zaznamy.Prvky.back();
        if (posledni.Radek.empty())
            posledni.Radek = Radek;
        posledni.Pole.insert(posledni.Pole.end(), Pole.begin(), Pole.end());
        return;
    }
    zaznamy.Prvky.push_back({Radek, Pole});
    zaznamy.PosledniToken = Token;
}

const TPuvodPrvku* TZaznamPuvodu::Najdi(const std::string& Prvek, int Poradi) const
{
    const auto zaznamy = FPrvky.find(BezPredpony(Prvek));
    // A negative place, or one at or past the end, gives nullptr.
    if (zaznamy == FPrvky.end() || Poradi < 0 ||
        static_cast<std::size_t>(Poradi) >= zaznamy->second.Prvky.size())
        return nullptr;
    return &zaznamy->second.Prvky[static_cast<std::size_t>(Poradi)];
}

int TZaznamPuvodu::Pocet(const std::string& Prvek) const
{
    const auto zaznamy = FPrvky.find(BezPredpony(Prvek));
    return zaznamy == FPrvky.end() ? 0 : static_cast<int>(zaznamy->second.Prvky.size());
}

TZaznamPuvodu* AktivniZaznamPuvodu()
{
    return gAktivni;
}

TAktivniZaznamPuvodu::TAktivniZaznamPuvodu(TZaznamPuvodu& Zaznam) : FPredchozi(gAktivni)
{
    // The constructor saves the previous record first, so nested scopes restore in reverse order.
    gAktivni = &Zaznam;
}

TAktivniZaznamPuvodu::~TAktivniZaznamPuvodu()
{
    gAktivni = FPredchozi;
}

void ZaznamenejPuvod(const std::string& Prvek, const std::string& Radek,
                     const std::vector<std::pair<std::string, std::string>>& Pole, const void* Token)
{
    if (gAktivni)
        gAktivni->Zaznamenej(Prvek, Radek, Pole, Token);
}

std::string PopisRadku(const TClientDataSet& DataSet)
{
    const std::string soubor = ExtractFileName(DataSet.FileName());
    if (DataSet.IsEmpty())
        return soubor.empty() ? "Prázdná data" : "Prázdný soubor " + soubor;
    return "Řádek " + std::to_string(DataSet.RecNo()) + (soubor.empty() ? "" : " souboru " + soubor);
}

std::string HodnotaVeZprave(const std::string& Hodnota)
{
    constexpr std::size_t Nejvic = 60;
    // Example: 61 characters give the first 59 plus the ellipsis, 60 in all.
    if (Utf8Length(Hodnota) <= Nejvic)
        return Hodnota;
    return Utf8Left(Hodnota, Nejvic - 1) + "…";
}
