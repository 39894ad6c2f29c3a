#pragma once
// TProceduryDataSet: adds calculated columns (text, whole number, amount, date) to a closed client data set
// from its before-open hook, so that templates and generators read derived values as if they were stored.
#include "platform/core/dataset/TClientDataSet.h"

#include <string>

class TProceduryDataSet
{
public:
    explicit TProceduryDataSet(TClientDataSet* DataSet);

    /// A calculated text column of at most Delka characters.
    void PridejSloupecString(const std::string& NazevSloupce, int Delka);
    /// A calculated 32-bit whole-number column.
    void PridejSloupecInteger(const std::string& NazevSloupce);
    /// A calculated amount column (Currency: a sum of many amounts does not overflow).
    void PridejSloupecCurrency(const std::string& NazevSloupce);
    /// A calculated date column.
    void PridejSloupecDatum(const std::string& NazevSloupce);

private:
    TField* PridejSloupec(std::unique_ptr<TField> Pole, const std::string& NazevSloupce);

    TClientDataSet* FDataSet;
};
