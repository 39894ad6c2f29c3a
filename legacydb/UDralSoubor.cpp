#include "legacydb/UDralSoubor.h"

#include "legacydb/ExclusiveFile.h"
#include "legacydb/UCteniUdajuVety.h"
#include "legacydb/UPomocneFunkce.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

constexpr int DelkaHlavicky = 6;
// How much of a replacement file is gathered before it is written.
constexpr std::size_t VelikostPripsanych = 256 * 1024;

// A failed write names the file and why, in the clerk's words: a full disk, a file-size limit, ...
[[noreturn]] void ChybaZapisu(const std::string& cesta, int chyba)
{
    throw Exception("chyba pri zapisu do souboru " + cesta + ": " + SystemErrorText(chyba));
}

} // namespace

TDralSoubor::TDralSoubor(std::string souborDral, std::istream& deklarace, TDralSouborIndex indexovany,
                         bool isUloha)
    : FIndexovany(indexovany), FIsUloha(isUloha), FCestaKSouboru(std::move(souborDral))
{
    // The buffer asks whether the file is indexed, so the option is stored before it is made.
    FDBVeta = std::make_shared<TDBVeta>(this);
    UdajeDleDeklarace(deklarace);
}

TDralSoubor::~TDralSoubor()
{
    // Without Close the new content is not known to be complete: the old file stays.
    ZahodNahradu();
    Close();
    FDBVeta->OdpojSoubor();
}

void TDralSoubor::UdajeDleDeklarace(std::istream& deklarace)
{
    TCteniUdajuVety cteni(*FDBVeta);
    cteni.PrectiXML(deklarace);
}

namespace {

// Locks every letter-case variant of the name into the lists; one that another process holds is named.
void ZamkniVarianty(const std::string& cesta, std::vector<std::string>& varianty, std::vector<int>& zamky)
{
    for (const std::string& varianta : FindAllCaseVariants(cesta)) {
        const int zamek = OpenExclusive(varianta, false);
        if (zamek < 0)
            throw Exception(ZpravaDrzenJinde(varianta));
        varianty.push_back(varianta);
        zamky.push_back(zamek);
    }
}

// Removes temporary files that a run killed while writing left beside the file; one still locked
// belongs to a run in progress.
void OdstranZbytky(const std::string& cesta)
{
    for (const std::string& zbytek : FindTemporariesOf(cesta)) {
        int chyba = 0;
        const int zamek = TryOpenExclusive(zbytek, false, chyba);
        if (zamek >= 0) {
            ::unlink(zbytek.c_str());
            CloseExclusive(zamek);
        }
    }
}

void Prejmenuj(const std::string& z, const std::string& na, const std::vector<std::string>& varianty)
{
    if (::rename(z.c_str(), na.c_str()) != 0)
        ChybaZapisu(na, errno);
    for (const std::string& varianta : varianty)
        if (varianta != na)
            ::unlink(varianta.c_str());
}

} // namespace

std::string TDralSoubor::CestaVolnehoTextu() const
{
    return ZmenaPriponySouboru(FCestaKSouboru, FIsUloha ? ".TTT" : ".T00");
}

void TDralSoubor::ZalozNahradu()
{
    // Assigned rather than emplaced: clang judges the nested struct not default-constructible there.
    FNahrada = TNahrada();
    try {
        const bool volnyText = FDBVeta->IsUdajVolnyText();
        if (volnyText)
            FNahrada->VolnyText = CestaVolnehoTextu();
        ZamkniVarianty(FCestaKSouboru, FNahrada->Varianty, FNahrada->Zamky);
        if (volnyText)
            ZamkniVarianty(FNahrada->VolnyText, FNahrada->VariantyVolne, FNahrada->Zamky);
        OdstranZbytky(FCestaKSouboru);
        if (volnyText) {
            OdstranZbytky(FNahrada->VolnyText);
            // Made here with the rights of the free-text file it replaces; the free-text object sets it up
            // afresh in this descriptor, so that nothing else takes its name meanwhile.
            FNahrada->HandleVolny = CreateTemporaryBeside(FNahrada->VolnyText, FNahrada->DocasnyVolny);
            if (!LockExclusive(FNahrada->HandleVolny))
                throw Exception(ZpravaDrzenJinde(FNahrada->DocasnyVolny));
        }
        FSoubor = CreateTemporaryBeside(FCestaKSouboru, FNahrada->Docasny);
        if (!LockExclusive(FSoubor))
            throw Exception(ZpravaDrzenJinde(FNahrada->Docasny));
    } catch (const Exception&) {
        if (FSoubor >= 0)
            CloseExclusive(FSoubor);
        FSoubor = -1;
        ZahodNahradu();
        throw;
    }
}

void TDralSoubor::DokonciNahradu()
{
    if (!FNahrada->DocasnyVolny.empty()) {
        // Closing the free-text file writes its page index.
        FSouborVolnehoTextu.reset();
        const int volny = ::open(FNahrada->DocasnyVolny.c_str(), O_RDONLY | O_CLOEXEC);
        const bool zapsano = volny >= 0 && ::fsync(volny) == 0;
        const int chyba = errno;
        if (volny >= 0)
            ::close(volny);
        if (!zapsano)
            ChybaZapisu(FNahrada->VolnyText, chyba);
    }
    ZapisPripsane();
    if (FVelikostSouboru > 0) // a file emptied and given no record stays without a header
        ZapisPocetVet();
    if (::fsync(FSoubor) != 0)
        ChybaZapisu(FCestaKSouboru, errno);
    if (!FNahrada->DocasnyVolny.empty()) {
        Prejmenuj(FNahrada->DocasnyVolny, FNahrada->VolnyText, FNahrada->VariantyVolne);
        FNahrada->DocasnyVolny.clear();
    }
    Prejmenuj(FNahrada->Docasny, FCestaKSouboru, FNahrada->Varianty);
    FNahrada->Docasny.clear();
    SyncFolderOf(FCestaKSouboru);
}

void TDralSoubor::ZahodNahradu()
{
    if (!FNahrada)
        return;
    for (const std::string* docasny : {&FNahrada->Docasny, &FNahrada->DocasnyVolny})
        if (!docasny->empty())
            ::unlink(docasny->c_str());
    for (const int zamek : FNahrada->Zamky)
        CloseExclusive(zamek);
    CloseExclusive(FNahrada->HandleVolny);
    FNahrada.reset();
}

void TDralSoubor::OtevriSoubor(bool jenCteni)
{
    if (const auto existujici = FindFileIgnoringCase(FCestaKSouboru)) {
        FCestaKSouboru = *existujici;
        FSoubor = OpenExclusive(FCestaKSouboru, false);
    } else if (!jenCteni) {
        FSoubor = OpenExclusive(FCestaKSouboru, true);
    } else {
        return;
    }
    if (FSoubor < 0)
        throw Exception(ZpravaDrzenJinde(FCestaKSouboru));
}

void TDralSoubor::Open(bool jenCteni, TDralSouborPrazdny prazdnySoubor)
{
    FChybaZapisu = false;
    if (!jenCteni && prazdnySoubor == fsPrazdnyAno)
        ZalozNahradu();
    else
        OtevriSoubor(jenCteni);
    if (FSoubor < 0)
        return;
    try {
        OpenSpolecna(jenCteni ? fsPrazdnyNe : prazdnySoubor);
    } catch (const Exception&) {
        ZahodNahradu();
        throw;
    }
}

void TDralSoubor::Open(TDralSouborPrazdny, int handle)
{
    if (handle == -1)
        throw Exception("Neexistujici soubor");
    FSoubor = handle;
    // An adopted file keeps its free texts whatever the caller asked.
    OpenSpolecna(fsPrazdnyNe);
}

void TDralSoubor::OtevriVolnyText(TDralSouborPrazdny prazdnySoubor)
{
    if (FSouborVolnehoTextu || !FDBVeta->IsUdajVolnyText())
        return;
    if (FNahrada && FNahrada->HandleVolny >= 0) {
        const int handle = std::exchange(FNahrada->HandleVolny, -1);
        FSouborVolnehoTextu = std::make_unique<TDralSouborVolny>(FNahrada->DocasnyVolny, handle);
        return;
    }
    FSouborVolnehoTextu = std::make_unique<TDralSouborVolny>(CestaVolnehoTextu(), prazdnySoubor);
}

void TDralSoubor::OpenSpolecna(TDralSouborPrazdny prazdnySoubor)
{
    FOtevren = true;
    FPocetVet = 0;
    FDelkaVety = 0;
    OtevriVolnyText(prazdnySoubor);
    FVelikostSouboru = FileSizeOf(FSoubor);
    if (FVelikostSouboru < 0)
        throw Exception("chyba pri cteni ze souboru");

    unsigned char pocet[4] = {};
    const long long precteno = ReadAt(FSoubor, 0, pocet, 4);
    if (precteno < 0)
        throw Exception("chyba pri cteni ze souboru");
    if (precteno == 0)
        return;
    // The length follows whatever part of the count could be read, so a file of 1 to 4 bytes is refused.
    unsigned char delka[2] = {};
    if (ReadAt(FSoubor, precteno, delka, 2) <= 0)
        throw Exception("Chyba pri cteni delky vety");
    const auto ulozenyPocet =
        static_cast<std::int32_t>(std::uint32_t{pocet[0]} | std::uint32_t{pocet[1]} << 8 |
                                  std::uint32_t{pocet[2]} << 16 | std::uint32_t{pocet[3]} << 24);
    if (ulozenyPocet >= 0 && FIndexovany == fsIndexAno)
        throw Exception("Soubor neni ulozen jako indexovany");
    if (ulozenyPocet < 0 && FIndexovany == fsIndexNe)
        throw Exception("Soubor je ulozen jako indexovany");
    const long long absolutni = ulozenyPocet < 0 ? -static_cast<long long>(ulozenyPocet) : ulozenyPocet;
    FPocetVet = static_cast<int>(std::min<long long>(absolutni, INT_MAX));
    FDelkaVety = delka[0] | delka[1] << 8;
}

void TDralSoubor::KontrolaOtevreni() const
{
    if (!FOtevren)
        throw Exception("Soubor " + FCestaKSouboru + " neni otevren");
}

void TDralSoubor::KontrolaDelkyVety()
{
    KontrolaOtevreni();
    if (FIsKontrolaDelkyVety)
        return;
    const int deklarovana = FDBVeta->GetPocetBajtu();
    if (FPocetVet > 0) {
        if (deklarovana != FDelkaVety)
            throw Exception("delka vety nesouhlasi");
    } else {
        FDelkaVety = deklarovana;
    }
    FIsKontrolaDelkyVety = true;
}

void TDralSoubor::NaPrvniVetu()
{
    KontrolaOtevreni();
    ::lseek(FSoubor, DelkaHlavicky, SEEK_SET);
}

std::shared_ptr<IDBVeta> TDralSoubor::PrectiVetu(int cisloVety)
{
    KontrolaDelkyVety();
    if (cisloVety == 0)
        throw Exception("Pri cteni nemuze byt veta nulova");
    if (cisloVety < 0 || cisloVety > FPocetVet)
        throw Exception("Cislo vety je mimo rozsah");
    const long long offset = DelkaHlavicky + static_cast<long long>(cisloVety - 1) * FDelkaVety;
    ZapisPripsane();
    if (ReadAt(FSoubor, offset, FDBVeta->GetBuffer(), static_cast<std::size_t>(FDelkaVety)) < FDelkaVety)
        throw Exception("chyba pri cteni ze souboru");
    return FDBVeta;
}

void TDralSoubor::Zapis(long long offset, const void* data, std::size_t count)
{
    if (!WriteAt(FSoubor, offset, data, count)) {
        const int chyba = errno;
        FChybaZapisu = true;
        ChybaZapisu(FCestaKSouboru, chyba);
    }
}

void TDralSoubor::PripisVetu(long long offset)
{
    TNahrada& nahrada = *FNahrada;
    if (!nahrada.Pripsane.empty() &&
        nahrada.PripsaneOd + static_cast<long long>(nahrada.Pripsane.size()) != offset)
        ZapisPripsane();
    if (nahrada.Pripsane.empty()) {
        nahrada.Pripsane.reserve(VelikostPripsanych);
        nahrada.PripsaneOd = offset;
    }
    nahrada.Pripsane.append(FDBVeta->GetBuffer(), static_cast<std::size_t>(FDelkaVety));
    if (nahrada.Pripsane.size() >= VelikostPripsanych)
        ZapisPripsane();
}

void TDralSoubor::ZapisPripsane()
{
    if (!FNahrada || FNahrada->Pripsane.empty())
        return;
    std::string pripsane;
    pripsane.swap(FNahrada->Pripsane);
    Zapis(FNahrada->PripsaneOd, pripsane.data(), pripsane.size());
    pripsane.clear();
    FNahrada->Pripsane.swap(pripsane); // keeps the buffer's room for the next records
}

void TDralSoubor::ZapisPocetVet()
{
    KontrolaOtevreni();
    const std::int32_t pocet = FIndexovany == fsIndexAno ? -FPocetVet : FPocetVet;
    const auto bits = static_cast<std::uint32_t>(pocet);
    const unsigned char hlavicka[DelkaHlavicky] = {
        static_cast<unsigned char>(bits),       static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24),
        static_cast<unsigned char>(FDelkaVety), static_cast<unsigned char>(FDelkaVety >> 8)};
    Zapis(0, hlavicka, DelkaHlavicky);
}

void TDralSoubor::ZapisVetu(int cisloVety)
{
    KontrolaDelkyVety();
    if (cisloVety < 0 || cisloVety > FPocetVet || (cisloVety == 0 && FPocetVet == INT_MAX))
        throw Exception("Cislo vety je mimo rozsah");
    const int puvodniPocet = FPocetVet;
    const long long konec = FVelikostSouboru;
    try {
        if (cisloVety == 0)
            ++FPocetVet;
        // A file written in place counts its records after every write; a replacement is seen by no one
        // before its rename, so its header is written once, when it is finished.
        if (!FNahrada)
            ZapisPocetVet();
        // An append goes to the end of the file as it is after the header write (a new file's end is 6).
        const long long offset = cisloVety == 0
                                     ? std::max<long long>(konec, DelkaHlavicky)
                                     : DelkaHlavicky + static_cast<long long>(cisloVety - 1) * FDelkaVety;
        if (FNahrada && cisloVety == 0) {
            PripisVetu(offset);
        } else {
            ZapisPripsane();
            Zapis(offset, FDBVeta->GetBuffer(), static_cast<std::size_t>(FDelkaVety));
        }
        FVelikostSouboru = std::max(FVelikostSouboru, offset + FDelkaVety);
    } catch (const Exception&) {
        // The header must not count a record that is not there: put back what the file held before.
        if (FPocetVet != puvodniPocet) {
            FPocetVet = puvodniPocet;
            if (::ftruncate(FSoubor, konec) == 0 && konec > 0) {
                try {
                    ZapisPocetVet();
                } catch (const Exception&) {
                    // The first failure is the one to report.
                }
            }
        }
        throw;
    }
}

void TDralSoubor::SmazVetu(int cisloVety)
{
    PrectiVetu(cisloVety);
    FDBVeta->SetVetaSmazana();
    ZapisVetu(cisloVety);
}

TDralSouborVolny& TDralSoubor::VolnyText()
{
    if (!FSouborVolnehoTextu)
        throw Exception("Soubor s volnymi texty neni otevren");
    return *FSouborVolnehoTextu;
}

TLatin2String TDralSoubor::PrectiVolnyText(int pozice)
{
    return VolnyText().PrectiVolnyText(pozice);
}

int TDralSoubor::ZapisVolnyText(const TLatin2String& text)
{
    try {
        return VolnyText().ZapisVolnyText(text);
    } catch (const Exception&) {
        FChybaZapisu = true;
        throw;
    }
}

void TDralSoubor::SmazVolnyText(int pozice)
{
    VolnyText().SmazVolnyText(pozice);
}

void TDralSoubor::Close()
{
    std::optional<Exception> chyba;
    if (FNahrada && !FChybaZapisu) {
        try {
            DokonciNahradu();
        } catch (const Exception& e) {
            chyba = e;
        }
    }
    ZahodNahradu();
    if (FSoubor >= 0)
        CloseExclusive(FSoubor);
    FSoubor = -1;
    FOtevren = false;
    FSouborVolnehoTextu.reset();
    if (chyba)
        throw *chyba;
}
