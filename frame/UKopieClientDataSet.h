#pragma once
// TKopieClientDataSet: writes a copy of an opened input data set, stored and calculated columns alike, as
// a binary data packet "Kopie" + the input's file name beside the input file.
#include "platform/core/dataset/TClientDataSet.h"

#include <memory>
#include <string>

class TKopieClientDataSet
{
public:
    explicit TKopieClientDataSet(TClientDataSet* Zdroj);
    ~TKopieClientDataSet();
    TKopieClientDataSet(const TKopieClientDataSet&) = delete;
    TKopieClientDataSet& operator=(const TKopieClientDataSet&) = delete;

    /// Builds the copy and saves it, replacing an existing file of that name. A detail data set is copied
    /// whole, every master's rows, and is linked to its master again afterwards (on the master's current
    /// record's first row); any other source is left on its last record.
    void Execute();

private:
    void CreateVystupDataSet();
    void KopieDat();
    std::string SouborVystup() const;

    TClientDataSet* FZdroj;
    std::unique_ptr<TClientDataSet> FVystup;
};
