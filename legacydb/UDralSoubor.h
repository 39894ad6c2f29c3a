#pragma once
// TDralSoubor: a legacy data file. A 6-byte header (record count, negated for an indexed file, and record
// length, little-endian) is followed by fixed-length records numbered from 1. The record layout is not in
// the file: the caller declares it with a declaration document. Every handle is exclusive.
//
// A file opened for writing to be emptied (fsPrazdnyAno) is not emptied in place: the records go to a
// temporary file beside it, under the same exclusive lock, and Close renames that over the old file once
// everything is written and flushed. Until then the old file stays as it was; after a failed write, or
// when the object ends without Close, the temporary file is removed and the old one is kept.
#include "legacydb/UDBVeta.h"
#include "legacydb/UDralSouborVolny.h"
#include "legacydb/UTypyInterface.h"

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDralSoubor final : public IDralSoubor
{
public:
    /// Declares the record buffer's fields from the declaration read from the stream's current position;
    /// opens nothing.
    TDralSoubor(std::string souborDral, std::istream& deklarace, TDralSouborIndex indexovany, bool isUloha);
    ~TDralSoubor() override;
    TDralSoubor(const TDralSoubor&) = delete;
    TDralSoubor& operator=(const TDralSoubor&) = delete;

    void NaPrvniVetu() override;
    std::shared_ptr<IDBVeta> PrectiVetu(int cisloVety) override;
    void ZapisVetu(int cisloVety) override;
    void SmazVetu(int cisloVety) override;
    bool IsOpen() const override { return FOtevren; }
    bool IsIndexovany() const override { return FIndexovany == fsIndexAno; }
    int GetPocetVet() const override { return FPocetVet; }
    int GetDelkaVety() const override { return FDelkaVety; }
    void ZapisPocetVet() override;
    TLatin2String PrectiVolnyText(int pozice) override;
    int ZapisVolnyText(const TLatin2String& text) override;
    void SmazVolnyText(int pozice) override;
    void Open(bool jenCteni, TDralSouborPrazdny prazdnySoubor) override;
    void Open(TDralSouborPrazdny prazdnySoubor, int handle) override;
    /// Closes the file; for a file being emptied, puts the new content in place first (see above). Raises
    /// when that fails, with the old file kept.
    void Close() override;
    std::shared_ptr<IDBVeta> GetDBVEta() override { return FDBVeta; }

    /// The path of the open file: the one given, or the existing file's name in another letter case.
    const std::string& CestaKSouboru() const { return FCestaKSouboru; }

private:
    void UdajeDleDeklarace(std::istream& deklarace);
    void ZalozNahradu();
    std::string CestaVolnehoTextu() const;
    void DokonciNahradu();
    void ZahodNahradu();
    void OtevriSoubor(bool jenCteni);
    void OpenSpolecna(TDralSouborPrazdny prazdnySoubor);
    void OtevriVolnyText(TDralSouborPrazdny prazdnySoubor);
    void KontrolaDelkyVety();
    void KontrolaOtevreni() const;
    TDralSouborVolny& VolnyText();
    void Zapis(long long offset, const void* data, std::size_t count);
    void PripisVetu(long long offset);
    void ZapisPripsane();

    TDralSouborIndex FIndexovany;
    bool FIsUloha;
    int FPocetVet = 0;
    int FDelkaVety = 0;
    bool FIsKontrolaDelkyVety = false;
    bool FOtevren = false;
    std::string FCestaKSouboru;
    int FSoubor = -1;
    // The file's length, kept here so that an append costs no extra system call.
    long long FVelikostSouboru = 0;
    std::unique_ptr<TDralSouborVolny> FSouborVolnehoTextu;
    // The replacement of a file being emptied: the temporary file written instead, and the existing
    // letter-case variants of the name, held locked until the rename.
    struct TNahrada
    {
        std::string Docasny;
        std::vector<std::string> Varianty;
        // The free-text file beside it, replaced the same way (empty names when the record has no texts).
        std::string VolnyText;
        std::string DocasnyVolny;
        // The new free-text file, open and locked until the free-text object takes it.
        int HandleVolny = -1;
        std::vector<std::string> VariantyVolne;
        std::vector<int> Zamky;
        // Records appended but not yet written: a file no one sees before its rename is written in large
        // pieces, not one system call per record.
        std::string Pripsane;
        long long PripsaneOd = 0;
    };
    std::optional<TNahrada> FNahrada;
    bool FChybaZapisu = false;
    std::shared_ptr<TDBVeta> FDBVeta;
};
