#pragma once
// TClientDataSet: an in-memory table over a data-packet file (binary or XML form, detected on load),
// with a cursor, editing, calculated fields, sort by field names, a master/detail link and write-back
// to its file on Close when it was changed.
//
// Text of a field (TField::AsString): strings as stored; integers in decimal; float, currency and BCD
// as the shortest decimal text of up to 15 significant digits without grouping, with the settings'
// decimal separator; dates in the short date format; times as hh:mm:ss; date-times as date, a blank and
// time (time left out at midnight); booleans "True"/"False"; null gives "".
#include "platform/core/dataset/TDataPacket.h"
#include "platform/core/dataset/TField.h"
#include "platform/core/dataset/TFieldDef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class TDataSetState
{
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsCalcFields, // inside OnCalcFields
};

// The fields of a data set in order: stored fields first, then calculated ones. Owns them.
class TFields
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TField* operator[](int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    /// The field with the name, letter case ignored, or nullptr.
    TField* FindField(const std::string& name) const;
    /// As FindField; an unknown name raises EDatabaseError naming the field.
    TField* FieldByName(const std::string& name) const;

    class iterator
    {
    public:
        using It = std::vector<std::unique_ptr<TField>>::const_iterator;
        explicit iterator(It it) : FIt(it) {}
        TField* operator*() const { return FIt->get(); }
        iterator& operator++()
        {
            ++FIt;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        It FIt;
    };
    iterator begin() const { return iterator(FItems.begin()); }
    iterator end() const { return iterator(FItems.end()); }

private:
    friend class TClientDataSet;
    std::vector<std::unique_ptr<TField>> FItems;
};

class TClientDataSet
{
public:
    TClientDataSet();
    /// Closes the data set (writing it back when changed). A destructor cannot report a failed write:
    /// owners that must see it call Close first.
    ~TClientDataSet();
    TClientDataSet(const TClientDataSet&) = delete;
    TClientDataSet& operator=(const TClientDataSet&) = delete;

    /// Component name; empty unless a caller sets one.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }

    // --- Hooks ---------------------------------------------------------------------------------------
    /// Runs at the start of Open, before the packet is bound to the fields. The usual body:
    /// FieldDefs().Update(); CreateFields(); then add calculated fields (AddField).
    std::function<void(TClientDataSet&)> BeforeOpen;
    /// Runs for every record the cursor fetches (and while a record is edited) with State()
    /// dsCalcFields: assigns the calculated fields from the stored ones.
    std::function<void(TClientDataSet&)> OnCalcFields;

    // --- Opening, closing, files ---------------------------------------------------------------------
    /// The data-packet file that Open reads and Close writes back to. Its name is matched without regard
    /// to ASCII letter case (the legacy application makes upper-case names); the exact name wins. A link at
    /// the name is followed, for the read and the write-back alike, only when root or the running user owns
    /// it (ResolveDataPath): the file it leads to is replaced in its own folder and the link stays.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& fileName);
    /// Reads FileName (binary or XML packet) and shows its rows. A file that cannot be read or is not a
    /// valid packet raises EDatabaseError and leaves the data set closed, without partial rows.
    void Open();
    /// Writes the rows back to FileName, in the form they were read in, when they were changed since
    /// Open (Post or Delete); then drops rows and stored fields. Calculated fields stay defined.
    void Close();
    /// Writes the rows back to FileName now, as Close would, when they were changed; the data set stays
    /// open and counts as unchanged afterwards. A failed write raises and leaves it changed.
    void WriteBackChanges();
    bool Active() const { return FState != TDataSetState::dsInactive; }
    void SetActive(bool value) { value ? Open() : Close(); }
    TDataSetState State() const { return FState; }
    /// Opens the data set on the packet in a file; FileName stays as it was (no write-back there).
    void LoadFromFile(const std::string& fileName);
    /// Opens the data set on packet bytes; sourceName names them in error messages.
    void LoadFromBytes(const std::string& bytes, const std::string& sourceName = "");
    /// Creates an empty, open data set from FieldDefs.
    void CreateDataSet();
    /// Writes all rows (of every master row, in the data set's order) as a binary packet: plain rows, no
    /// change log. An existing file is replaced atomically.
    void SaveToFile(const std::string& fileName) const;
    /// The bytes SaveToFile writes.
    std::string SaveToBytes() const;
    /// The form the data set was read in (binary for CreateDataSet).
    TDataPacketFormat PacketFormat() const { return FPacketFormat; }
    /// True after a Post or Delete since the data set was opened.
    bool Modified() const { return FModified; }

    // --- Fields --------------------------------------------------------------------------------------
    TFieldDefs& FieldDefs() { return FFieldDefs; }
    const TFieldDefs& FieldDefs() const { return FFieldDefs; }
    TFields& Fields() { return FFields; }
    const TFields& Fields() const { return FFields; }
    int FieldCount() const { return FFields.Count(); }
    TField* FindField(const std::string& name) const { return FFields.FindField(name); }
    TField* FieldByName(const std::string& name) const { return FFields.FieldByName(name); }
    /// Creates a stored field for every definition in FieldDefs that has none yet (a closed data set).
    void CreateFields();
    /// Adds a field to a closed data set and takes ownership. A field whose name the data set already
    /// has raises EDatabaseError.
    TField* AddField(std::unique_ptr<TField> field);

    // --- Cursor --------------------------------------------------------------------------------------
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    /// 1-based number of the current record in the data set's order; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }

    // --- Editing -------------------------------------------------------------------------------------
    void Edit();
    /// Edits the current record where it is, runs change, then posts: no copy of the record is made, so a
    /// change that throws keeps what it set before. For set-ups that fill a field in every row.
    void EditInPlace(const std::function<void()>& change);
    /// A new record ahead of the current one.
    void Insert();
    /// A new record after the last one.
    void Append();
    void Post();
    void Cancel();
    void Delete();

    // --- Order and master/detail ---------------------------------------------------------------------
    /// Field names separated by ";": records are shown sorted by them, ascending and stable; "" restores
    /// the packet's order.
    const std::string& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const std::string& names);
    /// The master whose current record selects this data set's records; nullptr for none.
    TClientDataSet* MasterSource() const { return FMaster; }
    void SetMasterSource(TClientDataSet* master);
    /// Master field names separated by ";", matched in order with this data set's fields of the same
    /// names (or with IndexFieldNames when it names the detail's key differently).
    const std::string& MasterFields() const { return FMasterFields; }
    void SetMasterFields(const std::string& names);

private:
    friend class TField;
    friend class TFieldDefs;
    struct TImpl;

    const TRecord* ReadRecord(const TField& field) const;
    TRecord& WriteRecord(const TField& field);
    void FieldChanged(const TField& field);
    void CheckActive() const;
    // FileName as it exists on disk in any letter case; FileName itself when there is none.
    std::string ExistingFileName() const;
    void CheckBrowse();
    void OpenOn(TDataPacket packet);
    // Opens on the packet read into Pending; on failure the data set stays closed with no fields made.
    void OpenPending();
    void BindFields();
    void DropDynamicFields();
    void RebuildView(int keepRow);
    void Scrolled();
    void Calculate();
    void MasterScrolled();
    void WriteBack();
    std::vector<const TRecord*> AllRows() const;

    std::string FName;
    std::string FFileName;
    TFieldDefs FFieldDefs;
    TFields FFields;
    TDataSetState FState = TDataSetState::dsInactive;
    TDataPacketFormat FPacketFormat = TDataPacketFormat::dfBinary;
    bool FModified = false;
    bool FEof = true;
    bool FBof = true;
    std::string FIndexFieldNames;
    TClientDataSet* FMaster = nullptr;
    std::string FMasterFields;
    std::unique_ptr<TImpl> FImpl;
};
