#pragma once
// TZaznamPuvodu: which data row, and which of its fields, filled each element a generator writes, so that a
// finding of the authority's schema can be told in the clerk's words ("Řádek 3, pole „OKEC“"). Generators
// record in document order, by the element's name; a finding is matched by the failing element's name and
// its place among the elements of that name in the file, so the record does not depend on how the file was
// written (a tree or a stream). No Qt.
//
// A generator records every element of a name it records at all (also one written without a data row, with
// an empty row), or the places would not match:
//
//   ZaznamenejPuvod("VetaA4", PopisRadku(RadkyKHl), {{"dic_odb", "DIC"}, {"zakl_dane1", "Zaklad1"}});
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TClientDataSet;

/// What filled one element: the row in the clerk's words and, for attributes or child elements (by local
/// name), the data field each came from.
struct TPuvodPrvku
{
    std::string Radek;
    std::vector<std::pair<std::string, std::string>> Pole;

    /// The data field behind the attribute or child element of that local name; empty when not known.
    std::string PoleProPrvek(const std::string& Nazev) const;
};

class TZaznamPuvodu
{
public:
    /// Records the next element of that name (a prefix is dropped). Token: the writer's handle of the
    /// element; a record with the same non-null token as the last one of that name adds its fields to that
    /// one (several tables writing one element).
    void Zaznamenej(const std::string& Prvek, const std::string& Radek,
                    const std::vector<std::pair<std::string, std::string>>& Pole,
                    const void* Token = nullptr);
    /// The record of the element of that local name at that place (from 0) among the elements of its name;
    /// nullptr when none was recorded.
    const TPuvodPrvku* Najdi(const std::string& Prvek, int Poradi) const;
    /// How many elements of that name were recorded.
    int Pocet(const std::string& Prvek) const;
    bool Prazdny() const { return FPrvky.empty(); }

private:
    struct TZaznamy
    {
        std::vector<TPuvodPrvku> Prvky;
        const void* PosledniToken = nullptr;
    };
    std::unordered_map<std::string, TZaznamy> FPrvky;
};

/// The record of the save under way on this thread; nullptr outside one.
TZaznamPuvodu* AktivniZaznamPuvodu();

/// Makes the record the active one of this thread while it lives (the previous one comes back after).
class TAktivniZaznamPuvodu
{
public:
    explicit TAktivniZaznamPuvodu(TZaznamPuvodu& Zaznam);
    ~TAktivniZaznamPuvodu();
    TAktivniZaznamPuvodu(const TAktivniZaznamPuvodu&) = delete;
    TAktivniZaznamPuvodu& operator=(const TAktivniZaznamPuvodu&) = delete;

private:
    TZaznamPuvodu* FPredchozi;
};

/// Records into the active record; nothing when no save is under way.
void ZaznamenejPuvod(const std::string& Prvek, const std::string& Radek,
                     const std::vector<std::pair<std::string, std::string>>& Pole,
                     const void* Token = nullptr);

/// The data set's current row as the clerk knows it: "Řádek N souboru X" (the data file's name); a data set
/// without rows is "Prázdný soubor X", as no row of it can be at fault.
std::string PopisRadku(const TClientDataSet& DataSet);

/// A value as every line of a message shows it: whole, or its first 59 characters and "…" when it is longer
/// than 60 (a document number of thousands of characters must not fill the clerk's message).
std::string HodnotaVeZprave(const std::string& Hodnota);
