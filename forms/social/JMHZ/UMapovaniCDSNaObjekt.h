#pragma once
// Copies the current row of a client data set into a new payroll, dependant or discount object. Each row
// class lists its fields once, in the order they are read, with the accessor that reads them.
#include "forms/social/JMHZ/UDeti.h"
#include "forms/social/JMHZ/UMzda.h"
#include "forms/social/JMHZ/USlevaSP.h"
#include "platform/core/dataset/TFieldHandles.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

class TClientDataSet;

enum class TCteniPole
{
    Integer,
    Text,
    Boolean,
    Float,
    Datum,
    Castka,
    CastkaNaDouble, // read as a currency value (four decimals) and kept as a Double
};

template <typename T> struct TPoleRadku
{
    const char* Nazev;
    TCteniPole Cteni;
    std::variant<int T::*, std::string T::*, bool T::*, double T::*, Currency T::*> Udaj;
};

const std::vector<TPoleRadku<TMzda>>& PoleMzdy();
const std::vector<TPoleRadku<TDeti>>& PoleDeti();
const std::vector<TPoleRadku<TSlevaSP>>& PoleSlevySP();

/// Each reads every field of its table from the data set's current row; a missing field or a value that
/// does not convert raises the data set's error. The data set is not moved.
std::unique_ptr<TMzda> VytvorMzdazDataSetu(const TClientDataSet& DataSet);
std::unique_ptr<TDeti> VytvorDetizDataSetu(const TClientDataSet& DataSet);
std::unique_ptr<TSlevaSP> VytvorSlevaSPzDataSetu(const TClientDataSet& DataSet);

/// Reads the rows of one table from a data set: its fields are looked up once, then each row is read
/// through them, with the same errors as the functions above.
template <typename T> class TCteniRadku
{
public:
    TCteniRadku(const TClientDataSet& DataSet, const std::vector<TPoleRadku<T>>& SeznamPoli);
    /// Every field of the data set's current row.
    std::unique_ptr<T> Vytvor() const;

private:
    const std::vector<TPoleRadku<T>>& FSeznamPoli;
    TFieldHandles FPole;
};
