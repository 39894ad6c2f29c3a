#pragma once
// TFieldHandles: fields of a data set looked up by name once, for code that reads the same fields from
// every row: FieldByName's case-blind scan then runs once per field, not once per field and row.
#include "platform/core/dataset/TField.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TClientDataSet;

class TFieldHandles
{
public:
    TFieldHandles() = default;
    /// Looks every name up among the data set's fields as they are now (open the data set first). A name
    /// it lacks raises EDatabaseError, worded as FieldByName's, only when that field is asked for.
    TFieldHandles(const TClientDataSet& dataSet, const std::vector<std::string_view>& names);

    /// The field of the index-th name.
    TField& operator[](std::size_t index) const
    {
        TField* field = FFields[index];
        return field ? *field : Missing(index);
    }
    std::size_t Size() const { return FFields.size(); }

private:
    [[noreturn]] TField& Missing(std::size_t index) const;

    std::vector<TField*> FFields;
    std::vector<std::string> FNames;
};
