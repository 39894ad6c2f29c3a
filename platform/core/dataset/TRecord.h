#pragma once
// TRecord: one row of a data set packed into one buffer: a fixed 8-byte slot per column (integer,
// double, or offset and length of bytes kept behind the slots) and a null bit per column.
#include "platform/core/dataset/TField.h"

#include <cstdint>
#include <string>
#include <string_view>

// How a column's value is held: integers and booleans as int64; floats, BCD, dates and times as double
// (dates as TDateTime); texts (UTF-8) and blobs as bytes.
enum class TStorageKind : std::uint8_t
{
    skInt,
    skFloat,
    skBytes,
};
TStorageKind StorageKindOf(TFieldType type);

class TRecord
{
public:
    TRecord() = default;
    /// A record of fieldCount columns, all null; extraBytes reserves room for byte values.
    explicit TRecord(int fieldCount, std::size_t extraBytes = 0);

    /// Makes every column null again and drops the byte values, keeping the buffer's capacity.
    void Clear();

    int FieldCount() const;
    bool IsNull(int index) const;
    std::int64_t GetInt(int index) const;
    double GetFloat(int index) const;
    std::string_view GetBytes(int index) const;

    void SetNull(int index);
    void SetInt(int index, std::int64_t value);
    void SetFloat(int index, double value);
    void SetBytes(int index, std::string_view value);

private:
    std::size_t SlotOffset(int index) const { return 2 + 8 * static_cast<std::size_t>(index); }
    std::size_t NullOffset() const { return 2 + 8 * static_cast<std::size_t>(FieldCount()); }
    void SetNullBit(int index, bool null);
    std::uint64_t Slot(int index) const;
    void SetSlot(int index, std::uint64_t value);

    std::string FData;
};
