#pragma once
// TClientDataSetImpl: a client data set's rows, their order and its cursor state, shared by the data set's
// source files, with the helpers its ordering uses.
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/dataset/TDataPacket.h"
#include "platform/core/dataset/TRecord.h"
#include "platform/core/memory/LargeMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TClientDataSet::TImpl
{
    // In large memory, as its rows: the three are touched once per row when a packet opens.
    using TIds = std::vector<int, TLargeAllocator<int>>;
    TRecordList Rows; // by row id; a deleted row is left empty
    TIds Order;       // ids of the live rows in the data set's own order
    TIds View;        // ids shown: Order filtered by the master and sorted by the index
    int Cur = -1;     // position of the current record in View
    TRecord Buffer;   // the record in Edit or Insert state
    int EditId = -1;
    int InsertBefore = -1; // Insert: the id the new row goes ahead of; -1 = at the end
    TRecord Calc;          // calculated fields of the current record
    int CalcCount = 0;
    TDataSetState StateBeforeCalc = TDataSetState::dsBrowse;
    std::optional<TDataPacket> Pending; // read by FieldDefs().Update() or for the next Open
    std::int32_t Lcid = 0;
    bool XmlUtf8 = false;
    bool Opening = false;
    std::vector<TClientDataSet*> Details;
};

namespace ClientDataSetOrder {

/// Field names separated by ";", each trimmed; empty names left out.
std::vector<std::string> SplitNames(const std::string& names);
/// Ascending order of one column: nulls first, numbers by value, text in Czech alphabetical order.
int CompareColumn(const TRecord& a, const TRecord& b, int column, TStorageKind kind);

/// Sorts row ids stably by the columns (field index, storage kind), each ascending.
template <class TIds>
void SortIds(TIds& ids, const TRecordList& rows, const std::vector<std::pair<int, TStorageKind>>& columns)
{
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        for (const auto& [column, kind] : columns) {
            const int c = CompareColumn(rows[static_cast<std::size_t>(a)], rows[static_cast<std::size_t>(b)],
                                        column, kind);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

} // namespace ClientDataSetOrder
