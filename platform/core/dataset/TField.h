#pragma once
// TField and its typed subclasses: one column of a TClientDataSet, read and written on the data set's
// current record (or on the record being edited); TFieldType lists the column kinds of a data packet.
#include "platform/core/types/Currency.h"
#include "platform/core/types/Exception.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/types/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class TClientDataSet;

// A fault of a data set: a missing field, a wrong state, an unreadable data packet.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

enum class TFieldType
{
    ftUnknown,
    ftString,     // 8-bit text in the packet, UTF-8 here; Size = characters
    ftFixedChar,  // as ftString, fixed width in the source database
    ftGuid,       // as ftString, Size 38
    ftWideString, // UTF-16 text in the packet; Size = characters
    ftShortint,   // signed 8-bit
    ftByte,       // unsigned 8-bit
    ftSmallint,   // signed 16-bit
    ftWord,       // unsigned 16-bit
    ftInteger,    // signed 32-bit
    ftAutoInc,    // signed 32-bit, read-only counter
    ftLongWord,   // unsigned 32-bit
    ftLargeint,   // signed 64-bit
    ftBoolean,
    ftFloat,    // IEEE double
    ftCurrency, // IEEE double marked as money
    ftBCD,      // packed decimal; Precision = digits, Size = decimals
    ftFMTBcd,   // as ftBCD
    ftDate,
    ftTime,
    ftDateTime,
    ftTimeStamp, // SQL time stamp
    ftMemo,      // 8-bit text blob
    ftWideMemo,  // UTF-16 text blob
    ftFmtMemo,   // formatted text blob
    ftBlob,      // binary blob
    ftGraphic,
    ftTypedBinary,
    ftBytes,    // fixed byte count (Size)
    ftVarBytes, // up to Size bytes
};

enum class TFieldKind
{
    fkData,       // stored in the data packet
    fkCalculated, // assigned per record by the data set's OnCalcFields hook, never stored
};

/// Whether values of the type are text (strings and text memos).
bool IsTextFieldType(TFieldType type);
/// The type's name as the platform spells it ("ftString").
const char* FieldTypeName(TFieldType type);

class TField
{
public:
    explicit TField(TFieldType dataType = TFieldType::ftUnknown, int size = 0);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& name);
    /// Component name; empty unless a caller sets one.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    TFieldType DataType() const { return FDataType; }
    /// Characters for text types, decimals for BCD, bytes for ftBytes/ftVarBytes, 0 otherwise.
    int Size() const { return FSize; }
    void SetSize(int size);
    /// Digits of a BCD field.
    int Precision() const { return FPrecision; }
    void SetPrecision(int precision) { FPrecision = precision; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return FFieldKind == TFieldKind::fkCalculated; }
    void SetCalculated(bool value) { SetFieldKind(value ? TFieldKind::fkCalculated : TFieldKind::fkData); }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    /// Width in characters for grids; the field's Size for text, else a type default.
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { FDisplayWidth = width; }
    /// Title for grids; the field name unless set.
    const std::string& DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const std::string& label) { FDisplayLabel = label; }

    /// The data set the field belongs to, or nullptr before it is added to one.
    TClientDataSet* DataSet() const { return FDataSet; }
    /// Position in the data set's Fields.
    int Index() const;

    bool IsNull() const;
    /// The field's text: see the class comment of TClientDataSet for the rules per type.
    std::string AsString() const { return AsString(FormatSettings()); }
    std::string AsString(const TFormatSettings& settings) const;
    std::int32_t AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    Variant AsVariant() const;
    Variant Value() const { return AsVariant(); }

    // Assignment needs the data set in Edit or Insert state (calculated fields: inside OnCalcFields).
    // Text is converted to the field's type; a text that does not convert raises EConvertError naming
    // the text and the field. Text longer than a text field's Size is cut to Size characters.
    void SetAsString(const std::string& value) { SetAsString(value, FormatSettings()); }
    void SetAsString(const std::string& value, const TFormatSettings& settings);
    void SetAsInteger(std::int32_t value) { SetAsLargeInt(value); }
    void SetAsLargeInt(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsCurrency(Currency value);
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);
    /// A null Variant clears the field.
    void SetAsVariant(const Variant& value);
    void SetValue(const Variant& value) { SetAsVariant(value); }
    /// Sets the field to null.
    void Clear();

private:
    friend class TClientDataSet;
    [[noreturn]] void ConvertError(const std::string& text, const char* what) const;
    // The typed getters' common path: empty with no row or a null value, else the stored integer,
    // floating value or text converted by the matching function.
    template <class T, class FromInt, class FromFloat, class FromText>
    T ReadStored(T empty, FromInt fromInt, FromFloat fromFloat, FromText fromText) const;

    TFieldType FDataType;
    int FSize;
    int FPrecision = 0;
    std::string FFieldName;
    std::string FName;
    std::string FDisplayLabel;
    TFieldKind FFieldKind = TFieldKind::fkData;
    bool FRequired = false;
    bool FReadOnly = false;
    int FDisplayWidth = 0;
    TClientDataSet* FDataSet = nullptr;
    int FSlot = -1;
    bool FDynamic = false; // made while the data set opened; dropped again when it closes  // column in the
                           // stored record, or in the calculated record for calculated fields
};

// Typed fields, as the platform names them; each only fixes the data type (and a default size).
class TStringField : public TField
{
public:
    explicit TStringField(int size = 20) : TField(TFieldType::ftString, size) {}
};
class TWideStringField : public TField
{
public:
    explicit TWideStringField(int size = 20) : TField(TFieldType::ftWideString, size) {}
};
class TSmallintField : public TField
{
public:
    TSmallintField() : TField(TFieldType::ftSmallint) {}
};
class TIntegerField : public TField
{
public:
    TIntegerField() : TField(TFieldType::ftInteger) {}
};
class TLargeintField : public TField
{
public:
    TLargeintField() : TField(TFieldType::ftLargeint) {}
};
class TBooleanField : public TField
{
public:
    TBooleanField() : TField(TFieldType::ftBoolean) {}
};
class TFloatField : public TField
{
public:
    TFloatField() : TField(TFieldType::ftFloat) {}
};
class TCurrencyField : public TField
{
public:
    TCurrencyField() : TField(TFieldType::ftCurrency) {}
};
class TDateField : public TField
{
public:
    TDateField() : TField(TFieldType::ftDate) {}
};
class TTimeField : public TField
{
public:
    TTimeField() : TField(TFieldType::ftTime) {}
};
class TDateTimeField : public TField
{
public:
    TDateTimeField() : TField(TFieldType::ftDateTime) {}
};
class TMemoField : public TField
{
public:
    TMemoField() : TField(TFieldType::ftMemo) {}
};

/// A new field of the type (a typed subclass where one exists).
std::unique_ptr<TField> CreateField(TFieldType dataType, int size = 0);
