/*
 * Builds the lookup table once: each name is copied into FNames and its field looked up with
 * FindField, a null pointer marking a missing one, which Missing reports when asked for.
 */
#include "platform/core/dataset/TFieldHandles.h"

#include "platform/core/dataset/TClientDataSet.h"

TFieldHandles::TFieldHandles(const TClientDataSet& dataSet, const std::vector<std::string_view>& names)
{
    FFields.reserve(names.size());
    FNames.reserve(names.size());
    for (const std::string_view name : names) {
        FNames.emplace_back(name);
        FFields.push_back(dataSet.FindField(FNames.back()));
    }
}

TField& TFieldHandles::Missing(std::size_t index) const
{
    throw EDatabaseError("Pole \"" + FNames[index] + "\" nebylo v datové sadě nalezeno");
}
