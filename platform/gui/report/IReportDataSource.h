#pragma once
// IReportDataSource: what the report engine needs of a linked data set: its fields, a walk from the
// first row to the end, the current row's field texts, and a bookmark to put it back where it stood.
#include "platform/core/types/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

struct TReportBookmark
{
    std::int64_t RecNo = 0; // 1-based row the data set stood on; 0 when it was empty
    bool Eof = false;
    bool Bof = false;
};

class IReportDataSource
{
public:
    virtual ~IReportDataSource() = default;

    /// Field names in field order, calculated fields included.
    virtual std::vector<std::string> FieldNames() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual TReportBookmark GetBookmark() const = 0;
    virtual void GotoBookmark(const TReportBookmark& bookmark) = 0;

    /// Index of the field, names compared without regard to letter case; -1 when there is none.
    virtual int FieldIndex(const std::string& name) const = 0;
    /// The field's text in the current row (the data set's AsString of the field).
    virtual std::string FieldText(int index) const = 0;
    /// The field's typed value, for display formats; by default its text.
    virtual Variant FieldValue(int index) const { return Variant(FieldText(index)); }
    /// True for a field of amounts (totals of it are kept in Currency, free of binary rounding).
    virtual bool IsCurrencyField(int /*index*/) const { return false; }
};
