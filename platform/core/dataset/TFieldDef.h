#pragma once
// TFieldDef and TFieldDefs: the stored columns of a data set as its data packet describes them, or as a
// caller lists them before CreateDataSet.
#include "platform/core/dataset/TField.h"

#include <cstdint>
#include <string>
#include <vector>

// Attribute bits of a field in the data packet.
enum TFieldAttribute : std::uint16_t
{
    faHiddenCol = 0x01,
    faReadonly = 0x02,
    faRequired = 0x04,
    faLink = 0x08,
    faUnNamed = 0x10,
    faFixed = 0x20,
};

struct TFieldDef
{
    std::string Name;
    TFieldType DataType = TFieldType::ftUnknown;
    /// Characters for text types, decimals for BCD, bytes for ftBytes/ftVarBytes, 0 otherwise.
    int Size = 0;
    /// Digits of a BCD field.
    int Precision = 0;
    bool Required = false;
    /// Further TFieldAttribute bits read from the packet (kept when the data set is written back).
    std::uint16_t Attributes = 0;

    bool operator==(const TFieldDef&) const = default;
};

class TFieldDefs
{
public:
    explicit TFieldDefs(TClientDataSet* dataSet = nullptr) : FDataSet(dataSet) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    TFieldDef& operator[](int index) { return FItems.at(static_cast<std::size_t>(index)); }
    const TFieldDef& operator[](int index) const { return FItems.at(static_cast<std::size_t>(index)); }
    auto begin() { return FItems.begin(); }
    auto end() { return FItems.end(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    TFieldDef& Add(const std::string& name, TFieldType dataType, int size = 0, bool required = false);
    void Clear() { FItems.clear(); }
    /// Index of the definition with the name (letter case ignored), or -1.
    int IndexOf(const std::string& name) const;
    const TFieldDef* Find(const std::string& name) const;
    /// Reads the definitions from the data set's file (FileName) without opening it; the packet read is
    /// kept, so that the following Open does not read the file again.
    void Update();

private:
    friend class TClientDataSet;
    TClientDataSet* FDataSet;
    std::vector<TFieldDef> FItems;
};
