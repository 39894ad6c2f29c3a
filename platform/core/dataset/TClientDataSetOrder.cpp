// A client data set's order and master/detail filter: which rows it shows, in which order (members of
// TClientDataSet).
#include "platform/core/dataset/TClientDataSet.h"

#include "platform/core/dataset/TClientDataSetImpl.h"
#include "platform/core/types/AsciiText.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ClientDataSetOrder;

namespace {

// A master's key value in the form of the detail's column.
struct TProbe
{
    // -1 marks a key that no row can match, and RebuildView then leaves the view empty.
    int Column = -1;
    TStorageKind Kind = TStorageKind::skInt;
    bool Null = false;
    std::int64_t Int = 0;
    double Float = 0;
    std::string Bytes;

    bool Matches(const TRecord& record) const
    {
        // A null on either side matches only a null on the other, so a null master key selects the
        // rows whose key column is null.
        if (record.IsNull(Column) || Null)
            return record.IsNull(Column) && Null;
        switch (Kind) {
        case TStorageKind::skInt:
            return record.GetInt(Column) == Int;
        case TStorageKind::skFloat:
            return record.GetFloat(Column) == Float;
        case TStorageKind::skBytes:
            return record.GetBytes(Column) == Bytes;
        }
        return false;
    }
};

} // namespace

// Posts an open edit or insert before the rows shown change, then refilters by the master's
// current record and moves to the first row.
void TClientDataSet::MasterScrolled()
{
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        Post();
    RebuildView(-1);
    First();
}

// Rebuilds View from Order, filtered by the master's current key and then stably sorted by
// IndexFieldNames. The cursor follows row keepId when it is still shown, else keeps its old
// position clamped to the new size.
void TClientDataSet::RebuildView(int keepId)
{
    auto& impl = *FImpl;
    const int oldCur = impl.Cur;
    impl.View.clear();
    const auto masterNames = SplitNames(FMasterFields);
    if (FMaster && !masterNames.empty()) {
        // The detail's key: the first index fields when the index names enough of them, else the
        // master's field names.
        auto detailNames = SplitNames(FIndexFieldNames);
        // With MasterFields "A;B" and IndexFieldNames "X", the index names too few fields, so
        // detail columns A and B are matched; with "X;Y;Z", columns X and Y are.
        if (detailNames.size() < masterNames.size())
            detailNames = masterNames;
        // A closed master, or one with no current record, leaves View empty, so the detail shows
        // no rows.
        const bool masterHasRecord = FMaster->Active() && FMaster->FImpl->Cur >= 0;
        if (masterHasRecord) {
            std::vector<TProbe> probes;
            for (std::size_t i = 0; i < masterNames.size(); ++i) {
                TProbe probe;
                probe.Column = FFieldDefs.IndexOf(detailNames[i]);
                if (probe.Column < 0)
                    throw EDatabaseError("Pole \"" + detailNames[i] + "\" nebylo v datové sadě nalezeno");
                probe.Kind = StorageKindOf(FFieldDefs[probe.Column].DataType);
                const TField* masterField = FMaster->FieldByName(masterNames[i]);
                probe.Null = masterField->IsNull();
                // The master value is read in the detail column's storage kind, so keys match
                // across field types.
                try {
                    switch (probe.Kind) {
                    case TStorageKind::skInt:
                        probe.Int = masterField->AsLargeInt();
                        break;
                    case TStorageKind::skFloat:
                        probe.Float = masterField->AsFloat();
                        break;
                    case TStorageKind::skBytes:
                        probe.Bytes = masterField->AsString();
                        break;
                    }
                } catch (const EConvertError&) {
                    probe.Column = -1; // a master value of another kind matches no detail row
                }
                probes.push_back(std::move(probe));
            }
            // One probe that cannot match means no row passes, so Order is not scanned.
            const bool impossible =
                std::any_of(probes.begin(), probes.end(), [](const TProbe& p) { return p.Column < 0; });
            if (!impossible)
                for (int id : impl.Order) {
                    const TRecord& row = impl.Rows[static_cast<std::size_t>(id)];
                    if (std::all_of(probes.begin(), probes.end(),
                                    [&](const TProbe& p) { return p.Matches(row); }))
                        impl.View.push_back(id);
                }
        }
    } else {
        impl.View = impl.Order;
    }
    const auto names = SplitNames(FIndexFieldNames);
    if (!names.empty()) {
        std::vector<std::pair<int, TStorageKind>> columns;
        for (const auto& name : names) {
            const int index = FFieldDefs.IndexOf(name);
            // This raises after View has already been rebuilt, so a caller that catches it must
            // rebuild again, as SetIndexFieldNames does.
            if (index < 0)
                throw EDatabaseError("Pole \"" + name + "\" nebylo v datové sadě nalezeno");
            columns.emplace_back(index, StorageKindOf(FFieldDefs[index].DataType));
        }
        SortIds(impl.View, impl.Rows, columns);
    }
    const int size = static_cast<int>(impl.View.size());
    // For example, if the view shrinks from 10 rows to 4 with Cur at 7, Cur becomes 3; an empty
    // view gives -1.
    impl.Cur = size == 0 ? -1 : std::clamp(oldCur, 0, size - 1);
    if (keepId >= 0) {
        const auto it = std::find(impl.View.begin(), impl.View.end(), keepId);
        if (it != impl.View.end())
            impl.Cur = static_cast<int>(it - impl.View.begin());
    }
}

// --- Order and master/detail -----------------------------------------------------------------------

void TClientDataSet::SetIndexFieldNames(const std::string& names)
{
    // A closed data set only stores the names.
    if (!Active()) {
        FIndexFieldNames = names;
        return;
    }
    CheckBrowse();
    const std::string old = FIndexFieldNames;
    // The current row's id, so the cursor stays on the same record after resorting.
    const int id = FImpl->Cur >= 0 ? FImpl->View[static_cast<std::size_t>(FImpl->Cur)] : -1;
    FIndexFieldNames = names;
    try {
        RebuildView(id);
    } catch (...) {
        FIndexFieldNames = old;
        RebuildView(id);
        throw;
    }
    Scrolled();
}

void TClientDataSet::SetMasterSource(TClientDataSet* master)
{
    if (master == FMaster)
        return;
    // Walks up from the new master. Reaching this data set would make a cycle of masters, which is
    // refused before anything changes.
    for (TClientDataSet* m = master; m; m = m->FMaster)
        if (m == this)
            throw EDatabaseError("Datová sada nemůže být sama sobě hlavní datovou sadou");
    // The data set moves from the old master's Details list to the new one's.
    if (FMaster) {
        auto& details = FMaster->FImpl->Details;
        details.erase(std::remove(details.begin(), details.end(), this), details.end());
    }
    FMaster = master;
    if (FMaster)
        FMaster->FImpl->Details.push_back(this);
    // An open data set refilters at once; a closed one only keeps the link.
    if (Active())
        MasterScrolled();
}

void TClientDataSet::SetMasterFields(const std::string& names)
{
    FMasterFields = names;
    if (Active())
        MasterScrolled();
}
