/*
 * Orders a data set's rows by its index. SplitNames turns a ";" list into trimmed names.
 * CompareColumn gives a three-way result for one column of two records, and SortIds folds that
 * result over several columns.
 */
#include "platform/core/dataset/TClientDataSetImpl.h"

#include "platform/core/dataset/TCollation.h"
#include "platform/core/types/AsciiText.h"

namespace ClientDataSetOrder {

std::vector<std::string> SplitNames(const std::string& names)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    // The <= also reads the piece after the last ";". For "a;b" the pieces are "a" and "b"; "" or
    // "a;" yields empty pieces that are dropped.
    while (start <= names.size()) {
        std::size_t end = names.find(';', start);
        if (end == std::string::npos)
            end = names.size();
        std::string name = names.substr(start, end - start);
        while (!name.empty() && name.front() == ' ')
            name.erase(0, 1);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (!name.empty())
            result.push_back(name);
        start = end + 1;
    }
    return result;
}

int CompareColumn(const TRecord& a, const TRecord& b, int column, TStorageKind kind)
{
    const bool na = a.IsNull(column), nb = b.IsNull(column);
    // Two nulls are equal and a null sorts first, so a null never reaches the Get calls.
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (kind) {
    case TStorageKind::skInt: {
        const auto x = a.GetInt(column), y = b.GetInt(column);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TStorageKind::skFloat: {
        const auto x = a.GetFloat(column), y = b.GetFloat(column);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TStorageKind::skBytes:
        return CompareIndexText(a.GetBytes(column), b.GetBytes(column));
    }
    return 0;
}

} // namespace ClientDataSetOrder
