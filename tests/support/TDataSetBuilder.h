#pragma once
// Data sets made in memory for tests: a table of fields and rows of (field, value) pairs. A text value is
// set as the data set reads text (dates "dd.MM.yyyy", amounts with "."); typed values as they are.
// Fields not given in a row stay null.
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Currency.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/Variant.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TPoleDef
{
    const char* Nazev;
    TFieldType Typ;
    int Delka = 0;
};

using THodnotyRadku = std::vector<std::pair<std::string, Variant>>;

/// Appends a row; later values of the same field replace earlier ones.
inline void PridejRadek(TClientDataSet& dataSet, const THodnotyRadku& hodnoty)
{
    dataSet.Append();
    for (const auto& [nazev, hodnota] : hodnoty)
        dataSet.FieldByName(nazev)->SetAsVariant(hodnota);
    dataSet.Post();
}

/// A data set with the fields and one row per entry, positioned on its first row.
inline std::unique_ptr<TClientDataSet> VytvorDataSet(const std::vector<TPoleDef>& pole,
                                                     const std::vector<THodnotyRadku>& radky)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const TPoleDef& p : pole)
        ds->FieldDefs().Add(p.Nazev, p.Typ, p.Delka);
    ds->CreateDataSet();
    for (const THodnotyRadku& radek : radky)
        PridejRadek(*ds, radek);
    ds->First();
    return ds;
}

inline Variant Datum(int rok, int mesic, int den)
{
    return Variant::FromDate(EncodeDate(rok, mesic, den));
}

inline Variant Kc(const char* castka)
{
    return Variant(Currency::Parse(castka));
}
