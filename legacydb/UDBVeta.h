#pragma once
// TDBVeta: the record buffer of a data file: the declared fields and the bytes of one record.
#include "legacydb/UTypyDral.h"
#include "legacydb/UTypyInterface.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One declared field: its name, where its bytes start in the record, and its codec.
struct TUlozenyUdaj
{
    std::string NazevSloupce;
    int PoziceVBufferu = 0;
    std::unique_ptr<TTypDral> Udaj;
    // No earlier field has the same name (ignoring ASCII case), so a lookup may stop here.
    bool PrvniSNazvem = true;
};

class TDBVeta : public IDBVeta
{
public:
    /// soubor is the data file the buffer belongs to (not owned); nullptr makes a buffer of a file that is
    /// not indexed and has no free-text file.
    explicit TDBVeta(IDralSoubor* soubor);

    void PridejTypN(const std::string& nazevUdaje, int delka) override;
    void PridejTypA(const std::string& nazevUdaje, int delka, bool sifra) override;
    void PridejTypF(const std::string& nazevUdaje, int predCarkou, int zaCarkou) override;
    void PridejTypD(const std::string& nazevUdaje) override;
    void PridejTypT(const std::string& nazevUdaje, bool sifra) override;
    void PridejTypB(const std::string& nazevUdaje) override;

    std::string GetAsString(const std::string& nazevUdaje) override;
    void SetAsString(const std::string& nazevUdaje, const std::string& value) override;
    std::int64_t GetAsInteger(const std::string& nazevUdaje) override;
    void SetAsInteger(const std::string& nazevUdaje, std::int64_t value) override;
    Currency GetAsCurrency(const std::string& nazevUdaje) override;
    void SetAsCurrency(const std::string& nazevUdaje, Currency value) override;
    double GetAsDouble(const std::string& nazevUdaje) override;
    void SetAsDouble(const std::string& nazevUdaje, double value) override;
    bool GetAsBoolean(const std::string& nazevUdaje) override;
    void SetAsBoolean(const std::string& nazevUdaje, bool value) override;
    Variant GetValue(const std::string& nazevUdaje) override;
    void SetValue(const std::string& nazevUdaje, const Variant& value) override;

    char* GetBuffer() override { return FBuffer.data(); }
    int GetPocetBajtu() const override { return FPoziceProNovyUdaj; }
    bool IsSmazana() const override;
    bool IsUdajVolnyText() const override;
    void SetVetaSmazana() override;
    void InicializaceVety() override;

    TLatin2String PrectiVolnyText(int pozice) override;
    int ZapisVolnyText(const TLatin2String& text) override;
    void SmazVolnyText(int pozice) override;

    /// The data file is going away: later free-text calls raise instead of reaching it.
    void OdpojSoubor() { FSoubor = nullptr; }

private:
    void PridejUdaj(const std::string& nazevUdaje, std::unique_ptr<TTypDral> udaj);
    TUlozenyUdaj& GetUlozenyUdaj(const std::string& nazevUdaje);
    // Any field by its name, when it is not the one after the last found.
    [[gnu::noinline]] TUlozenyUdaj& NajdiUlozenyUdaj(const std::string& nazevUdaje);
    char* Pozice(const TUlozenyUdaj& udaj) { return FBuffer.data() + udaj.PoziceVBufferu; }
    IDralSoubor& Soubor();

    // Names compared as the lookup compares them: only the ASCII letters fold.
    struct THashNazvu
    {
        std::size_t operator()(const std::string& nazev) const;
    };
    struct TStejnyNazev
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    IDralSoubor* FSoubor;
    bool FIndexovany;
    std::vector<TUlozenyUdaj> FUdajeVety;
    // The place of each declared name (its first field), made once per declaration.
    std::unordered_map<std::string, std::size_t, THashNazvu, TStejnyNazev> FPoradiUdaju;
    std::vector<char> FBuffer;
    // The record with every field at its default value: a new record starts as a copy of it.
    std::vector<char> FPrazdnaVeta;
    int FPoziceProNovyUdaj;
    bool FVolnyText = false;
    // Callers set fields mostly in declaration order: the lookup tries the entry after the last one found.
    std::size_t FOdhad = 0;
};
