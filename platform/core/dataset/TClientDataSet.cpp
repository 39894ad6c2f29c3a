/*
 * Holds a table read from a data packet and gives it a cursor, an edit buffer, calculated fields
 * and master/detail links. Open, LoadFromFile and LoadFromBytes put a packet into Pending;
 * OpenPending hands it to OpenOn, which binds field objects to the packet's columns and fills
 * Rows, Order and View. Rows holds every record by id, and a deleted row's slot is emptied rather
 * than removed; Order lists the live ids for writing, and View is the list the cursor Cur indexes.
 * Edits go through Buffer: Post stores it and Cancel drops it. Close writes modified rows back to
 * FFileName before it clears everything.
 */
#include "platform/core/dataset/TClientDataSet.h"

#include "platform/core/dataset/TClientDataSetImpl.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/types/AsciiText.h"

#include <algorithm>
#include <optional>

using namespace ClientDataSetOrder;

// Returns the first field whose name SameTextAscii matches, or nullptr when none does; FieldByName
// is the variant that throws instead.
TField* TFields::FindField(const std::string& name) const
{
    for (const auto& field : FItems)
        if (SameTextAscii(field->FieldName(), name))
            return field.get();
    return nullptr;
}

TField* TFields::FieldByName(const std::string& name) const
{
    if (TField* field = FindField(name))
        return field;
    throw EDatabaseError("Pole \"" + name + "\" nebylo v datové sadě nalezeno");
}

// Precision and Attributes keep their defaults. The stored element is returned so the caller can
// still set them.
TFieldDef& TFieldDefs::Add(const std::string& name, TFieldType dataType, int size, bool required)
{
    TFieldDef def;
    def.Name = name;
    def.DataType = dataType;
    def.Size = size;
    def.Required = required;
    FItems.push_back(def);
    return FItems.back();
}

// Linear search; with duplicate names the first one wins. Returns -1 when the name is absent.
int TFieldDefs::IndexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (SameTextAscii(FItems[i].Name, name))
            return static_cast<int>(i);
    return -1;
}

// The pointer refers into FItems, so it holds only while the list is unchanged.
const TFieldDef* TFieldDefs::Find(const std::string& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &FItems[static_cast<std::size_t>(index)];
}

// Works only on a closed set that has an owner. It reads the packet once and keeps it in Pending,
// so the next Open uses the same packet instead of reading the file again.
void TFieldDefs::Update()
{
    if (!FDataSet || FDataSet->Active())
        return;
    auto& impl = *FDataSet->FImpl;
    if (!impl.Pending) {
        if (FDataSet->FFileName.empty())
            throw EDatabaseError("Datová sada nemá zadaný soubor");
        const std::string path = FDataSet->ExistingFileName();
        impl.Pending = ReadDataPacketFile(path);
    }
    // Copies the definitions; Pending keeps its own copy, which OpenOn later moves into FItems.
    FItems = impl.Pending->FieldDefs;
}

// FFieldDefs gets a pointer back to the set so that Update can reach the file name and the pending
// packet.
TClientDataSet::TClientDataSet() : FFieldDefs(this), FImpl(std::make_unique<TImpl>()) {}

TClientDataSet::~TClientDataSet()
{
    // Close can write back and throw, and a destructor must not let that escape.
    try {
        Close();
    } catch (...) {
        // Nothing can report here; owners that must know call Close themselves.
    }
    SetMasterSource(nullptr);
    // Each detail loses its master before it refreshes, so MasterScrolled rebuilds it without the
    // link.
    for (TClientDataSet* detail : FImpl->Details) {
        detail->FMaster = nullptr;
        if (detail->Active())
            detail->MasterScrolled();
    }
    for (auto& field : FFields.FItems)
        field->FDataSet = nullptr;
}

// While the set is closed, a packet read from the old name is dropped so that Open reads the new
// file. While it is open, the new name only changes where Close and WriteBackChanges write.
void TClientDataSet::SetFileName(const std::string& fileName)
{
    FFileName = fileName;
    if (!Active())
        FImpl->Pending.reset();
}

std::string TClientDataSet::ExistingFileName() const
{
    // Uses the file on disk whose name matches apart from case; if there is none, the name as
    // given is used, so a file that does not exist yet keeps that spelling.
    return FindFileIgnoringCase(FFileName).value_or(FFileName);
}

void TClientDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError("Datová sada není otevřená");
}

// Moving the cursor posts an open edit or insert, so scrolling away saves it. Scrolling from
// inside OnCalcFields is refused.
void TClientDataSet::CheckBrowse()
{
    CheckActive();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        Post();
    else if (FState == TDataSetState::dsCalcFields)
        throw EDatabaseError("Při výpočtu polí nelze datovou sadou pohybovat");
}

// --- Opening ---------------------------------------------------------------------------------------

void TClientDataSet::Open()
{
    if (Active())
        return;
    // A packet already read by TFieldDefs::Update is used as it is.
    if (!FImpl->Pending) {
        if (FFileName.empty())
            throw EDatabaseError("Datová sada nemá zadaný soubor");
        const std::string path = ExistingFileName();
        FImpl->Pending = ReadDataPacketFile(path);
    }
    OpenPending();
}

void TClientDataSet::OpenPending()
{
    try {
        // While Opening is set, any field that BeforeOpen adds through AddField is marked dynamic,
        // so a failed open or a later Close removes it.
        FImpl->Opening = true;
        if (BeforeOpen)
            BeforeOpen(*this);
        // The packet leaves Pending before OpenOn runs, so a failure never leaves a half-consumed
        // packet behind. The catch also clears Pending so that the next Open reads the file again.
        TDataPacket packet = std::move(*FImpl->Pending);
        FImpl->Pending.reset();
        OpenOn(std::move(packet));
    } catch (...) {
        FImpl->Pending.reset();
        FImpl->Opening = false;
        DropDynamicFields();
        throw;
    }
}

// The file is parsed before Close, so a bad file leaves the current data open. FFileName does not
// change: modified rows loaded here are written back to FFileName, not to fileName.
void TClientDataSet::LoadFromFile(const std::string& fileName)
{
    TDataPacket packet = ReadDataPacketFile(fileName);
    Close();
    FImpl->Pending = std::move(packet);
    OpenPending();
}

void TClientDataSet::LoadFromBytes(const std::string& bytes, const std::string& sourceName)
{
    // Unlike LoadFromFile, Close runs first, so a parse error leaves the set closed. An empty
    // sourceName is replaced by a fixed label.
    Close();
    FImpl->Pending = ReadDataPacket(bytes, sourceName.empty() ? std::string("(data v paměti)") : sourceName);
    OpenPending();
}

// Opens an empty set without going through Pending, so BeforeOpen is not called. Definitions come
// from FieldDefs, or, when there are none, from every non-calculated field. It throws when neither
// yields a definition or when any type is ftUnknown.
void TClientDataSet::CreateDataSet()
{
    Close();
    TDataPacket packet;
    if (FFieldDefs.Count() == 0) {
        for (TField* field : FFields)
            if (!field->Calculated()) {
                TFieldDef def;
                def.Name = field->FieldName();
                def.DataType = field->DataType();
                def.Size = field->Size();
                def.Precision = field->Precision();
                def.Required = field->Required();
                packet.FieldDefs.push_back(def);
            }
    } else {
        packet.FieldDefs = FFieldDefs.FItems;
    }
    if (packet.FieldDefs.empty())
        throw EDatabaseError("Datovou sadu nelze vytvořit bez definic polí");
    for (const TFieldDef& def : packet.FieldDefs)
        if (def.DataType == TFieldType::ftUnknown)
            throw EDatabaseError("Pole \"" + def.Name + "\" nemá určený typ");
    try {
        FImpl->Opening = true;
        OpenOn(std::move(packet));
    } catch (...) {
        FImpl->Opening = false;
        DropDynamicFields();
        throw;
    }
}

// The packet's definitions replace FieldDefs. Order starts as the identity, e.g. 3 rows give
// {0,1,2}. First computes calculated fields for the first row, and if that throws the set is left
// inactive and empty, while the caller drops the dynamic fields.
void TClientDataSet::OpenOn(TDataPacket packet)
{
    FFieldDefs.FItems = std::move(packet.FieldDefs);
    BindFields();
    auto& impl = *FImpl;
    impl.Rows = std::move(packet.Rows);
    impl.Order.resize(impl.Rows.size());
    for (std::size_t i = 0; i < impl.Rows.size(); ++i)
        impl.Order[i] = static_cast<int>(i);
    impl.Lcid = packet.Lcid;
    impl.XmlUtf8 = packet.XmlUtf8;
    FPacketFormat = packet.Format;
    FModified = false;
    impl.Opening = false;
    FState = TDataSetState::dsBrowse;
    try {
        RebuildView(-1);
        First();
    } catch (...) {
        // A calculated field that fails on the first record fails the opening as a whole.
        FState = TDataSetState::dsInactive;
        impl.Rows.clear();
        impl.Order.clear();
        impl.View.clear();
        impl.Cur = -1;
        throw;
    }
}

// Makes two passes over the fields. The first only validates, so an error leaves FFields
// untouched. Each stored field must match a distinct packet column by name and exact type, and no
// calculated field may share a column's name. Example: columns A,B,C with a stored field C and a
// calculated field X give A(dynamic, slot 0), B(dynamic, 1), C(2), X(calculated slot 0).
void TClientDataSet::BindFields()
{
    const auto& defs = FFieldDefs.FItems;
    std::vector<std::unique_ptr<TField>> stored(defs.size());
    std::vector<std::unique_ptr<TField>> calculated;
    std::vector<bool> bound(defs.size(), false);
    for (auto& field : FFields.FItems) {
        if (field->Calculated()) {
            if (FFieldDefs.IndexOf(field->FieldName()) >= 0)
                throw EDatabaseError("Vypočtené pole \"" + field->FieldName() +
                                     "\" má stejné jméno jako pole datového paketu");
            continue;
        }
        const int index = FFieldDefs.IndexOf(field->FieldName());
        // A second field naming a column that is already bound is refused with the same message as
        // a missing column.
        if (index < 0 || bound[static_cast<std::size_t>(index)])
            throw EDatabaseError("Pole \"" + field->FieldName() + "\" nebylo v datovém paketu nalezeno");
        if (field->DataType() != defs[static_cast<std::size_t>(index)].DataType)
            throw EDatabaseError("Pole \"" + field->FieldName() + "\" má v datovém paketu jiný typ");
        bound[static_cast<std::size_t>(index)] = true;
    }
    // Everything checked: rebuild the list, stored fields in packet order, then the calculated ones.
    for (auto& field : FFields.FItems) {
        if (field->Calculated())
            calculated.push_back(std::move(field));
        else
            stored[static_cast<std::size_t>(FFieldDefs.IndexOf(field->FieldName()))] = std::move(field);
    }
    FFields.FItems.clear();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (!stored[i]) {
            // A column with no field of its own gets a dynamic field, which Close or a failed open
            // removes.
            stored[i] = CreateField(defs[i].DataType, defs[i].Size);
            stored[i]->FFieldName = defs[i].Name;
            stored[i]->FPrecision = defs[i].Precision;
            stored[i]->FRequired = defs[i].Required;
            stored[i]->FReadOnly = (defs[i].Attributes & faReadonly) != 0;
            stored[i]->FDataSet = this;
            stored[i]->FDynamic = true;
        }
        stored[i]->FSlot = static_cast<int>(i);
        // The size is taken from the packet even for fields the caller created.
        stored[i]->FSize = defs[i].Size;
        FFields.FItems.push_back(std::move(stored[i]));
    }
    int calcIndex = 0;
    for (auto& field : calculated) {
        field->FSlot = calcIndex++;
        FFields.FItems.push_back(std::move(field));
    }
    FImpl->CalcCount = calcIndex;
    // Calc holds one value per calculated field, indexed by their slots.
    FImpl->Calc = TRecord(calcIndex);
}

void TClientDataSet::CreateFields()
{
    // Skips definitions that already have a field. The new fields go through AddField, so they are
    // dynamic only when this runs during an open, e.g. from BeforeOpen.
    if (Active())
        throw EDatabaseError("Pole lze vytvořit jen v zavřené datové sadě");
    for (const TFieldDef& def : FFieldDefs.FItems) {
        if (FFields.FindField(def.Name))
            continue;
        auto field = CreateField(def.DataType, def.Size);
        field->FFieldName = def.Name;
        field->FPrecision = def.Precision;
        field->FRequired = def.Required;
        AddField(std::move(field));
    }
}

TField* TClientDataSet::AddField(std::unique_ptr<TField> field)
{
    // Checks run in this order, and on any failure the field is destroyed with the unique_ptr. On
    // success FFields owns the field and the returned pointer.
    if (!field)
        throw EDatabaseError("Chybí pole k přidání");
    if (Active())
        throw EDatabaseError("Pole \"" + field->FieldName() + "\" lze přidat jen do zavřené datové sady");
    if (field->FieldName().empty())
        throw EDatabaseError("Pole přidávané do datové sady nemá jméno");
    if (FFields.FindField(field->FieldName()))
        throw EDatabaseError("Datová sada již má pole \"" + field->FieldName() + "\"");
    if (field->FDataSet)
        throw EDatabaseError("Pole \"" + field->FieldName() + "\" už patří jiné datové sadě");
    field->FDataSet = this;
    field->FDynamic = FImpl->Opening;
    FFields.FItems.push_back(std::move(field));
    return FFields.FItems.back().get();
}

void TClientDataSet::DropDynamicFields()
{
    auto& items = FFields.FItems;
    // Removes the fields created by opening; fields added by the caller stay. A TField* taken from
    // a dynamic field is invalid afterwards.
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto& f) { return f->FDynamic; }),
                items.end());
}

// --- Closing and writing ---------------------------------------------------------------------------

void TClientDataSet::Close()
{
    if (!Active())
        return;
    // An unposted edit or insert is discarded, not saved.
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        Cancel();
    // If WriteBack throws, nothing below runs, so the set stays open with its rows and FModified
    // still set.
    if (FModified && !FFileName.empty())
        WriteBack();
    auto& impl = *FImpl;
    FState = TDataSetState::dsInactive;
    impl.Rows.clear();
    impl.Order.clear();
    impl.View.clear();
    impl.Cur = -1;
    impl.Buffer = TRecord();
    impl.Calc = TRecord();
    FModified = false;
    FEof = FBof = true;
    DropDynamicFields();
    // Details refresh last, after the rows are gone.
    for (TClientDataSet* detail : impl.Details)
        if (detail->Active())
            detail->MasterScrolled();
}

// Saves without closing. FModified is cleared only after the write succeeds.
void TClientDataSet::WriteBackChanges()
{
    // A record still being edited is not part of the rows: it is written once posted, by a later call.
    CheckActive();
    if (!FModified || FFileName.empty())
        return;
    WriteBack();
    FModified = false;
}

std::vector<const TRecord*> TClientDataSet::AllRows() const
{
    // Order holds only live ids, so deleted rows are never written. Without index fields the rows
    // go out in Order, e.g. Order {2,0} writes row 2 and then row 0.
    std::vector<int> ids(FImpl->Order.begin(), FImpl->Order.end());
    const auto names = SplitNames(FIndexFieldNames);
    if (!names.empty()) {
        std::vector<std::pair<int, TStorageKind>> columns;
        for (const auto& name : names) {
            const int index = FFieldDefs.IndexOf(name);
            // Index names that match no column are skipped rather than refused.
            if (index >= 0)
                columns.emplace_back(index, StorageKindOf(FFieldDefs[index].DataType));
        }
        SortIds(ids, FImpl->Rows, columns);
    }
    std::vector<const TRecord*> result;
    result.reserve(ids.size());
    for (int id : ids)
        result.push_back(&FImpl->Rows[static_cast<std::size_t>(id)]);
    return result;
}

void TClientDataSet::WriteBack()
{
    TDataPacketWriteOptions options;
    options.Lcid = FImpl->Lcid;
    options.XmlUtf8 = FImpl->XmlUtf8;
    const auto rows = AllRows();
    // The file keeps the format it was read in, along with its Lcid and XmlUtf8 setting.
    const std::string bytes = FPacketFormat == TDataPacketFormat::dfXML
                                  ? WriteXmlDataPacket(FFieldDefs.FItems, rows, options)
                                  : WriteBinaryDataPacket(FFieldDefs.FItems, rows, options);
    // The file a link of the clerk's own (or root's) leads to is written back in its own folder, and the link
    // stays; a link of another user is refused as when the file was read.
    WriteFileAtomically(ResolveDataPath(ExistingFileName()), bytes);
}

// Always produces the binary format, and leaves FModified unchanged.
std::string TClientDataSet::SaveToBytes() const
{
    CheckActive();
    TDataPacketWriteOptions options;
    options.Lcid = FImpl->Lcid;
    return WriteBinaryDataPacket(FFieldDefs.FItems, AllRows(), options);
}

void TClientDataSet::SaveToFile(const std::string& fileName) const
{
    WriteFileAtomically(fileName, SaveToBytes());
}

// --- Record access for fields ----------------------------------------------------------------------

const TRecord* TClientDataSet::ReadRecord(const TField& field) const
{
    if (!Active())
        return nullptr;
    const auto& impl = *FImpl;
    if (field.Calculated())
        return &impl.Calc;
    const TDataSetState state = FState == TDataSetState::dsCalcFields ? impl.StateBeforeCalc : FState;
    if (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert)
        return &impl.Buffer;
    if (impl.Cur < 0 || impl.Cur >= static_cast<int>(impl.View.size()))
        return nullptr;
    return &impl.Rows[static_cast<std::size_t>(impl.View[static_cast<std::size_t>(impl.Cur)])];
}

// Calculated values can be set only inside OnCalcFields, and stored values only in edit or insert.
TRecord& TClientDataSet::WriteRecord(const TField& field)
{
    CheckActive();
    if (field.Calculated()) {
        if (FState != TDataSetState::dsCalcFields)
            throw EDatabaseError("Vypočtené pole \"" + field.FieldName() +
                                 "\" lze nastavit jen při výpočtu polí");
        return FImpl->Calc;
    }
    if (FState == TDataSetState::dsCalcFields)
        throw EDatabaseError("Pole \"" + field.FieldName() + "\" nelze měnit při výpočtu polí");
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        throw EDatabaseError("Datová sada není v režimu úprav ani vkládání (pole \"" + field.FieldName() +
                             "\")");
    return FImpl->Buffer;
}

void TClientDataSet::FieldChanged(const TField& field)
{
    // Only a change to a stored field triggers this, so setting a calculated field cannot start
    // another calculation.
    if (!field.Calculated())
        Calculate();
}

// Calc is reset on every call, so no value survives from another row. The handler is skipped when
// there is none, when a calculation is already running, or when a browse has no current row. The
// state is restored even when the handler throws.
void TClientDataSet::Calculate()
{
    auto& impl = *FImpl;
    if (impl.CalcCount == 0)
        return;
    impl.Calc = TRecord(impl.CalcCount);
    const bool editing = FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert;
    if (!OnCalcFields || FState == TDataSetState::dsCalcFields || (!editing && impl.Cur < 0))
        return;
    impl.StateBeforeCalc = FState;
    FState = TDataSetState::dsCalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        FState = impl.StateBeforeCalc;
        throw;
    }
    FState = impl.StateBeforeCalc;
}

// --- Cursor ----------------------------------------------------------------------------------------

void TClientDataSet::Scrolled()
{
    Calculate();
    for (TClientDataSet* detail : FImpl->Details)
        if (detail->Active())
            detail->MasterScrolled();
}

void TClientDataSet::First()
{
    CheckBrowse();
    auto& impl = *FImpl;
    // On an empty view Cur is -1 and both Bof and Eof are true.
    impl.Cur = impl.View.empty() ? -1 : 0;
    FBof = true;
    FEof = impl.View.empty();
    Scrolled();
}

void TClientDataSet::Last()
{
    CheckBrowse();
    auto& impl = *FImpl;
    // An empty view gives Cur -1.
    impl.Cur = static_cast<int>(impl.View.size()) - 1;
    FEof = true;
    FBof = impl.View.empty();
    Scrolled();
}

void TClientDataSet::Next()
{
    CheckBrowse();
    auto& impl = *FImpl;
    // At the last row Next only sets Eof and does not call Scrolled; e.g. with 3 rows and Cur 2,
    // Cur stays 2.
    if (FEof)
        return;
    FBof = false;
    if (impl.Cur + 1 < static_cast<int>(impl.View.size())) {
        ++impl.Cur;
        Scrolled();
    } else {
        FEof = true;
    }
}

void TClientDataSet::Prior()
{
    CheckBrowse();
    auto& impl = *FImpl;
    // Mirrors Next: at the first row Prior only sets Bof.
    if (FBof)
        return;
    FEof = false;
    if (impl.Cur > 0) {
        --impl.Cur;
        Scrolled();
    } else {
        FBof = true;
    }
}

int TClientDataSet::RecNo() const
{
    // One-based; 0 while the set is closed, while inserting, or when the view is empty (Cur -1
    // gives 0).
    if (!Active() || FState == TDataSetState::dsInsert)
        return 0;
    return FImpl->Cur + 1;
}

void TClientDataSet::SetRecNo(int recNo)
{
    CheckBrowse();
    auto& impl = *FImpl;
    // Valid numbers run from 1 to the view size.
    if (recNo < 1 || recNo > static_cast<int>(impl.View.size()))
        throw EDatabaseError("Záznam " + std::to_string(recNo) + " v datové sadě není");
    impl.Cur = recNo - 1;
    FBof = FEof = false;
    Scrolled();
}

int TClientDataSet::RecordCount() const
{
    return Active() ? static_cast<int>(FImpl->View.size()) : 0;
}

// --- Editing ---------------------------------------------------------------------------------------

void TClientDataSet::Edit()
{
    CheckActive();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return;
    if (FState == TDataSetState::dsCalcFields)
        throw EDatabaseError("Při výpočtu polí nelze datovou sadu upravovat");
    auto& impl = *FImpl;
    // Editing an empty set becomes an Insert.
    if (impl.View.empty()) {
        Insert();
        return;
    }
    // EditId is a row id, not a view index. Buffer gets a copy, which is what lets Cancel leave
    // the row untouched.
    impl.EditId = impl.View[static_cast<std::size_t>(impl.Cur)];
    impl.Buffer = impl.Rows[static_cast<std::size_t>(impl.EditId)];
    FState = TDataSetState::dsEdit;
}

void TClientDataSet::EditInPlace(const std::function<void()>& change)
{
    CheckBrowse();
    auto& impl = *FImpl;
    if (impl.View.empty())
        throw EDatabaseError("V prázdné datové sadě nelze upravovat");
    // The row is lent to the edit buffer and Post gives it back: no copy, and no original kept to cancel to.
    impl.EditId = impl.View[static_cast<std::size_t>(impl.Cur)];
    // Until Post swaps them back, the Rows slot holds whatever Buffer held before.
    std::swap(impl.Buffer, impl.Rows[static_cast<std::size_t>(impl.EditId)]);
    FState = TDataSetState::dsEdit;
    try {
        change();
    } catch (...) {
        // Post runs even when change throws, so the row always returns to Rows, and the changes
        // made before the throw are kept.
        Post();
        throw;
    }
    Post();
}

void TClientDataSet::Insert()
{
    CheckBrowse();
    auto& impl = *FImpl;
    // InsertBefore is the current row's id, or -1 when the view is empty.
    impl.InsertBefore = impl.Cur >= 0 ? impl.View[static_cast<std::size_t>(impl.Cur)] : -1;
    impl.Buffer = TRecord(FFieldDefs.Count());
    FState = TDataSetState::dsInsert;
    // A new detail row belongs to the master's current row.
    const auto masterNames = SplitNames(FMasterFields);
    if (FMaster && FMaster->Active() && FMaster->RecordCount() > 0) {
        auto detailNames = SplitNames(FIndexFieldNames);
        // Detail fields come from IndexFieldNames unless it names fewer fields than MasterFields;
        // e.g. two master fields and one index field means the master names are used on both
        // sides.
        if (detailNames.size() < masterNames.size())
            detailNames = masterNames;
        for (std::size_t i = 0; i < masterNames.size(); ++i)
            FieldByName(detailNames[i])->SetValue(FMaster->FieldByName(masterNames[i])->Value());
    }
    Calculate();
}

void TClientDataSet::Append()
{
    // Insert has already filled the master values and calculated fields. Only the position
    // changes, to the end.
    Insert();
    FImpl->InsertBefore = -1;
}

void TClientDataSet::Post()
{
    CheckActive();
    auto& impl = *FImpl;
    // With no sort and no master filter, the view can be patched directly; otherwise RebuildView
    // places the row.
    const bool plainView = FIndexFieldNames.empty() && !(FMaster && !FMasterFields.empty());
    if (FState == TDataSetState::dsEdit) {
        // Swapped, not moved: the buffer keeps the old row's room, so the next Edit copies into it
        // without an allocation (a set-up that edits every row does one per row otherwise).
        std::swap(impl.Rows[static_cast<std::size_t>(impl.EditId)], impl.Buffer);
        FState = TDataSetState::dsBrowse;
        FModified = true;
        if (!plainView)
            RebuildView(impl.EditId);
        Scrolled();
    } else if (FState == TDataSetState::dsInsert) {
        // Ids are never reused because deleted rows keep their slots, so Rows.size() is always a
        // new id.
        const int id = static_cast<int>(impl.Rows.size());
        impl.Rows.push_back(std::move(impl.Buffer));
        impl.Buffer = TRecord();
        const auto at = impl.InsertBefore < 0
                            ? impl.Order.end()
                            : std::find(impl.Order.begin(), impl.Order.end(), impl.InsertBefore);
        impl.Order.insert(at, id);
        if (plainView) {
            // A new row takes the current row's place and pushes it down. E.g. View {0,1,2}, Cur
            // 1: id 3 gives View {0,3,1,2}, Cur 1. Post in browse state does nothing.
            const int at = impl.InsertBefore < 0 ? static_cast<int>(impl.View.size()) : std::max(impl.Cur, 0);
            impl.View.insert(impl.View.begin() + at, id);
            impl.Cur = at;
        } else {
            RebuildView(id);
        }
        FState = TDataSetState::dsBrowse;
        FModified = true;
        FBof = FEof = false;
        Scrolled();
    } else if (FState == TDataSetState::dsCalcFields) {
        throw EDatabaseError("Při výpočtu polí nelze ukládat");
    }
}

void TClientDataSet::Cancel()
{
    // Cancel is a no-op outside edit and insert. Because Edit copied the row, dropping Buffer
    // restores it.
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;
    FImpl->Buffer = TRecord();
    FState = TDataSetState::dsBrowse;
    Calculate();
}

void TClientDataSet::Delete()
{
    CheckActive();
    // In insert mode Delete only discards the new row; an open edit is cancelled before the
    // current row is deleted.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (FState == TDataSetState::dsEdit)
        Cancel();
    auto& impl = *FImpl;
    if (impl.View.empty())
        throw EDatabaseError("V prázdné datové sadě nelze mazat");
    const int id = impl.View[static_cast<std::size_t>(impl.Cur)];
    impl.Order.erase(std::find(impl.Order.begin(), impl.Order.end(), id));
    impl.View.erase(impl.View.begin() + impl.Cur);
    // The slot is emptied, not erased, so the ids held in Order and View stay valid.
    impl.Rows[static_cast<std::size_t>(id)] = TRecord();
    // The cursor stays on the same position, which is now the next row; deleting the last row
    // moves it back, e.g. 3 rows with Cur 2 give Cur 1.
    if (impl.Cur >= static_cast<int>(impl.View.size()))
        impl.Cur = static_cast<int>(impl.View.size()) - 1;
    FBof = impl.View.empty();
    FEof = impl.View.empty();
    FModified = true;
    Scrolled();
}
