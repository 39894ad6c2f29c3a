/*
 * Implements column access for a TClientDataSet: each getter and setter reaches the stored value
 * through the data set's ReadRecord or WriteRecord, using the field's FSlot as the column. Reads
 * share one path, ReadStored, which converts from whatever the column stores (integer, floating
 * value or text) to the requested type. Writes funnel into SetAsLargeInt, SetAsFloat, SetAsBoolean
 * and SetAsString, and each of these ends with FieldChanged. The other setters only convert and
 * delegate. Refused conversions go through ConvertError, which names the row, the text and the
 * field.
 */
#include "platform/core/dataset/TField.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/dataset/TRecord.h"
#include "platform/core/types/CisloVeZprave.h"

#include <climits>
#include <cmath>

namespace {

// Every byte up to and including space counts as blank, so tabs and line breaks are cut too. Bytes
// of 0x80 and above are kept, so UTF-8 characters at either end survive.
std::string Trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

// Only ASCII letters are lowered, so UTF-8 multibyte sequences pass through unchanged.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// ftBoolean shares integer storage but is left out here, so callers can treat it on its own before
// the integer paths.
bool IsIntegerType(TFieldType t)
{
    return StorageKindOf(t) == TStorageKind::skInt && t != TFieldType::ftBoolean;
}

bool IsDateType(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime ||
           t == TFieldType::ftTimeStamp;
}

// Limits of the integer types; a value outside them is refused rather than wrapped.
void IntegerRange(TFieldType t, std::int64_t& low, std::int64_t& high)
{
    // The default covers ftLargeint and any other integer-stored type, which then has only the
    // int64 limits.
    switch (t) {
    case TFieldType::ftShortint:
        low = -128, high = 127;
        break;
    case TFieldType::ftByte:
        low = 0, high = 255;
        break;
    case TFieldType::ftSmallint:
        low = -32768, high = 32767;
        break;
    case TFieldType::ftWord:
        low = 0, high = 65535;
        break;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        low = INT32_MIN, high = INT32_MAX;
        break;
    case TFieldType::ftLongWord:
        low = 0, high = UINT32_MAX;
        break;
    default:
        low = INT64_MIN, high = INT64_MAX;
        break;
    }
}

// Nearest whole number, ties to even, as the platform rounds; false when it does not fit 64 bits.
bool RoundToInt64(double value, std::int64_t& result)
{
    // The bounds are plus and minus 2^63, so the cast below is always defined. For example, 2.5
    // becomes 2 and 3.5 becomes 4 under the default rounding mode.
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        return false;
    result = static_cast<std::int64_t>(std::nearbyint(value));
    return true;
}

// "hh:mm" or "hh:mm:ss" (the settings' separator or ':'); false otherwise.
bool TryParseTime(const std::string& text, char separator, TDateTime& result)
{
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 3) {
        std::size_t start = i;
        int value = 0;
        // Each part takes at most three digits. "1230" therefore reads 123 and then fails on the
        // '0', because it is not a separator.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3)
            value = value * 10 + (text[i++] - '0');
        if (i == start)
            return false;
        parts[count++] = value;
        // Seconds stay 0 when only two parts are given: "12:30" yields {12, 30, 0}.
        if (i == text.size())
            break;
        if (text[i] != separator && text[i] != ':')
            return false;
        ++i;
    }
    // A lone number such as "7" has count 1 and is refused. A fourth part, as in "1:2:3:4", leaves
    // text behind and is refused too. A trailing separator fails earlier, at the empty part.
    if (i != text.size() || count < 2)
        return false;
    return TryEncodeTime(parts[0], parts[1], parts[2], 0, result);
}

bool TryParseDateTime(const std::string& raw, const TFormatSettings& settings, TDateTime& result)
{
    const std::string text = Trim(raw);
    const std::size_t blank = text.find(' ');
    TDateTime date = 0, time = 0;
    // Without a blank the text is tried as a date first, then as a time.
    if (blank == std::string::npos) {
        if (TryStrToDate(text, date, settings)) {
            result = date;
            return true;
        }
        if (TryParseTime(text, settings.TimeSeparator, time)) {
            result = time;
            return true;
        }
        return false;
    }
    // Only the first blank splits date from time, and the time part is trimmed again so that
    // several blanks are allowed.
    if (!TryStrToDate(text.substr(0, blank), date, settings) ||
        !TryParseTime(Trim(text.substr(blank + 1)), settings.TimeSeparator, time))
        return false;
    // For a negative date the time is subtracted: date -1 with time 0.25 gives -1.25, so the
    // fraction still holds the time of day.
    result = date < 0 ? date - time : date + time;
    return true;
}

} // namespace

bool IsTextFieldType(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftGuid:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFmtMemo:
        return true;
    default:
        return false;
    }
}

// The return after the switch answers any value outside the listed enumerators.
const char* FieldTypeName(TFieldType type)
{
    switch (type) {
    case TFieldType::ftUnknown:
        return "ftUnknown";
    case TFieldType::ftString:
        return "ftString";
    case TFieldType::ftFixedChar:
        return "ftFixedChar";
    case TFieldType::ftGuid:
        return "ftGuid";
    case TFieldType::ftWideString:
        return "ftWideString";
    case TFieldType::ftShortint:
        return "ftShortint";
    case TFieldType::ftByte:
        return "ftByte";
    case TFieldType::ftSmallint:
        return "ftSmallint";
    case TFieldType::ftWord:
        return "ftWord";
    case TFieldType::ftInteger:
        return "ftInteger";
    case TFieldType::ftAutoInc:
        return "ftAutoInc";
    case TFieldType::ftLongWord:
        return "ftLongWord";
    case TFieldType::ftLargeint:
        return "ftLargeint";
    case TFieldType::ftBoolean:
        return "ftBoolean";
    case TFieldType::ftFloat:
        return "ftFloat";
    case TFieldType::ftCurrency:
        return "ftCurrency";
    case TFieldType::ftBCD:
        return "ftBCD";
    case TFieldType::ftFMTBcd:
        return "ftFMTBcd";
    case TFieldType::ftDate:
        return "ftDate";
    case TFieldType::ftTime:
        return "ftTime";
    case TFieldType::ftDateTime:
        return "ftDateTime";
    case TFieldType::ftTimeStamp:
        return "ftTimeStamp";
    case TFieldType::ftMemo:
        return "ftMemo";
    case TFieldType::ftWideMemo:
        return "ftWideMemo";
    case TFieldType::ftFmtMemo:
        return "ftFmtMemo";
    case TFieldType::ftBlob:
        return "ftBlob";
    case TFieldType::ftGraphic:
        return "ftGraphic";
    case TFieldType::ftTypedBinary:
        return "ftTypedBinary";
    case TFieldType::ftBytes:
        return "ftBytes";
    case TFieldType::ftVarBytes:
        return "ftVarBytes";
    }
    return "ftUnknown";
}

// Types without a typed subclass get a plain TField that keeps both the type and the size.
std::unique_ptr<TField> CreateField(TFieldType dataType, int size)
{
    switch (dataType) {
    case TFieldType::ftString:
        return std::make_unique<TStringField>(size);
    case TFieldType::ftWideString:
        return std::make_unique<TWideStringField>(size);
    case TFieldType::ftSmallint:
        return std::make_unique<TSmallintField>();
    case TFieldType::ftInteger:
        return std::make_unique<TIntegerField>();
    case TFieldType::ftLargeint:
        return std::make_unique<TLargeintField>();
    case TFieldType::ftBoolean:
        return std::make_unique<TBooleanField>();
    case TFieldType::ftFloat:
        return std::make_unique<TFloatField>();
    case TFieldType::ftCurrency:
        return std::make_unique<TCurrencyField>();
    case TFieldType::ftDate:
        return std::make_unique<TDateField>();
    case TFieldType::ftTime:
        return std::make_unique<TTimeField>();
    case TFieldType::ftDateTime:
        return std::make_unique<TDateTimeField>();
    case TFieldType::ftMemo:
        return std::make_unique<TMemoField>();
    default:
        return std::make_unique<TField>(dataType, size);
    }
}

TField::TField(TFieldType dataType, int size) : FDataType(dataType), FSize(size) {}

TField::~TField() = default;

void TField::SetFieldName(const std::string& name)
{
    // The name can still be changed while the data set is closed.
    if (FDataSet && FDataSet->Active())
        throw EDatabaseError("Pole \"" + FFieldName + "\" nelze přejmenovat v otevřené datové sadě");
    FFieldName = name;
}

void TField::SetSize(int size)
{
    if (FDataSet && FDataSet->Active())
        throw EDatabaseError("Velikost pole \"" + FFieldName + "\" nelze měnit v otevřené datové sadě");
    FSize = size;
}

void TField::SetFieldKind(TFieldKind kind)
{
    // Unlike the name and the size, the kind is refused as soon as the field belongs to any data
    // set, open or not.
    if (FDataSet)
        throw EDatabaseError("Druh pole \"" + FFieldName + "\" nelze měnit, když patří datové sadě");
    FFieldKind = kind;
}

int TField::DisplayWidth() const
{
    if (FDisplayWidth > 0)
        return FDisplayWidth;
    // Memo types are excluded even when they have a size, so they fall to the default of 10. An
    // ftString of size 40 gives 40.
    if (IsTextFieldType(FDataType) && FSize > 0 && FDataType != TFieldType::ftMemo &&
        FDataType != TFieldType::ftWideMemo && FDataType != TFieldType::ftFmtMemo)
        return FSize;
    switch (FDataType) {
    case TFieldType::ftBoolean:
        return 5;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
        return 10;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return 18;
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
        return 6;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLongWord:
        return 11;
    case TFieldType::ftLargeint:
        return 15;
    default:
        return 10;
    }
}

int TField::Index() const
{
    if (!FDataSet)
        return -1;
    const TFields& fields = FDataSet->Fields();
    // The field is found by pointer identity. The result is -1 when the field is not in its data
    // set's Fields.
    for (int i = 0; i < fields.Count(); ++i)
        if (fields[i] == this)
            return i;
    return -1;
}

void TField::ConvertError(const std::string& text, const char* what) const
{
    // The clerk finds the value by its row, as every other refusal of a data row names it.
    const int radek = FDataSet ? FDataSet->RecNo() : 0;
    throw EConvertError((radek > 0 ? "Řádek " + std::to_string(radek) + ": hodnota \"" : "Hodnota \"") +
                        text + "\" pole \"" + FFieldName + "\" není " + what);
}

bool TField::IsNull() const
{
    // A field with no data set, or with no current record, reads as null.
    const TRecord* record = FDataSet ? FDataSet->ReadRecord(*this) : nullptr;
    return !record || record->IsNull(FSlot);
}

std::string TField::AsString(const TFormatSettings& settings) const
{
    const TRecord* record = FDataSet ? FDataSet->ReadRecord(*this) : nullptr;
    if (!record || record->IsNull(FSlot))
        return {};
    switch (FDataType) {
    case TFieldType::ftBoolean:
        return record->GetInt(FSlot) ? "True" : "False";
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return FloatToStr(record->GetFloat(FSlot), settings);
    case TFieldType::ftDate:
        return DateToStr(record->GetFloat(FSlot), settings);
    case TFieldType::ftTime:
        return TimeToStr(record->GetFloat(FSlot), settings);
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return DateTimeToStr(record->GetFloat(FSlot), settings);
    default:
        break;
    }
    // Integers are written with std::to_string, so the settings do not affect them.
    if (IsIntegerType(FDataType))
        return std::to_string(record->GetInt(FSlot));
    return std::string(record->GetBytes(FSlot));
}

template <class T, class FromInt, class FromFloat, class FromText>
T TField::ReadStored(T empty, FromInt fromInt, FromFloat fromFloat, FromText fromText) const
{
    const TRecord* record = FDataSet ? FDataSet->ReadRecord(*this) : nullptr;
    if (!record || record->IsNull(FSlot))
        return empty;
    // skBytes breaks out of the switch so that text values reach fromText below.
    switch (StorageKindOf(FDataType)) {
    case TStorageKind::skInt:
        return fromInt(record->GetInt(FSlot));
    case TStorageKind::skFloat:
        return fromFloat(record->GetFloat(FSlot));
    case TStorageKind::skBytes:
        break;
    }
    return fromText(std::string(record->GetBytes(FSlot)));
}

std::int64_t TField::AsLargeInt() const
{
    return ReadStored<std::int64_t>(
        0, [](std::int64_t value) { return value; },
        [this](double value) {
            std::int64_t result = 0;
            // Date types are truncated toward zero before rounding, so a date-time of 45000.75
            // gives 45000 rather than 45001. Other floating values are rounded: 2.5 gives 2.
            if (!RoundToInt64(IsDateType(FDataType) ? std::trunc(value) : value, result))
                ConvertError(FloatToStr(value), "celé číslo");
            return result;
        },
        [this](const std::string& text) {
            long long value = 0;
            if (!TryStrToInt64(Trim(text), value))
                ConvertError(text, "celé číslo");
            return static_cast<std::int64_t>(value);
        });
}

// The value is read at 64 bits and checked afterwards, so a large value is refused by name instead
// of being wrapped.
std::int32_t TField::AsInteger() const
{
    const std::int64_t value = AsLargeInt();
    if (value < INT32_MIN || value > INT32_MAX)
        ConvertError(std::to_string(value), "celé číslo v rozsahu 32 bitů");
    return static_cast<std::int32_t>(value);
}

double TField::AsFloat() const
{
    return ReadStored<double>(
        0, [](std::int64_t value) { return static_cast<double>(value); }, [](double value) { return value; },
        [this](const std::string& text) {
            double value = 0;
            if (!TryStrToFloat(Trim(text), value))
                ConvertError(text, "platné číslo");
            return value;
        });
}

Currency TField::AsCurrency() const
{
    // A stored number beyond what an amount holds is named by its row and field, not by its value alone.
    const auto zCisla = [this](double value) {
        try {
            return Currency::FromDouble(value);
        } catch (const EConvertError&) {
            const int radek = FDataSet ? FDataSet->RecNo() : 0;
            throw EConvertError((radek > 0 ? "Řádek " + std::to_string(radek) + ": pole \"" : "Pole \"") +
                                FFieldName + "\" obsahuje hodnotu " + CisloVeZprave(value) +
                                ", která je mimo rozsah částky");
        }
    };
    return ReadStored<Currency>(
        Currency(), [](std::int64_t value) { return Currency::FromInt(value); }, zCisla,
        [this, &zCisla](const std::string& text) {
            const std::string trimmed = Trim(text);
            // The exact decimal parse comes first so that the digits of a text amount do not pass
            // through a double.
            if (auto exact = Currency::TryParse(trimmed, FormatSettings().DecimalSeparator))
                return *exact;
            double value = 0;
            // Magnitudes of 922337203685477.0 and above are refused as text before zCisla is
            // tried.
            if (!TryStrToFloat(trimmed, value) || std::fabs(value) >= 922337203685477.0)
                ConvertError(text, "platná částka");
            return zCisla(value);
        });
}

TDateTime TField::AsDateTime() const
{
    return ReadStored<TDateTime>(
        0, [](std::int64_t value) { return static_cast<TDateTime>(value); },
        [](double value) { return static_cast<TDateTime>(value); },
        [this](const std::string& text) {
            TDateTime value = 0;
            if (!TryParseDateTime(text, FormatSettings(), value))
                ConvertError(text, "platné datum");
            return value;
        });
}

bool TField::AsBoolean() const
{
    return ReadStored<bool>(
        false, [](std::int64_t value) { return value != 0; }, [](double value) { return value != 0; },
        // A text is true when it starts with T or Y, as the platform reads booleans from text.
        [](const std::string& text) {
            // The text is not trimmed, so " True" reads false. An empty text is false.
            return !text.empty() && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y');
        });
}

Variant TField::AsVariant() const
{
    const TRecord* record = FDataSet ? FDataSet->ReadRecord(*this) : nullptr;
    if (!record || record->IsNull(FSlot))
        return Variant::Null();
    switch (FDataType) {
    case TFieldType::ftBoolean:
        return Variant(record->GetInt(FSlot) != 0);
    case TFieldType::ftLongWord:
    case TFieldType::ftLargeint:
        // ftLongWord can exceed the int32 range, so it is returned at 64 bits like ftLargeint.
        return Variant(static_cast<std::int64_t>(record->GetInt(FSlot)));
    // Money fields are doubles underneath and keep every digit; BCD values read as Currency.
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd:
        return Variant(record->GetFloat(FSlot));
    case TFieldType::ftBCD:
        return Variant(Currency::FromDouble(record->GetFloat(FSlot)));
    default:
        break;
    }
    if (IsDateType(FDataType))
        return Variant::FromDate(record->GetFloat(FSlot));
    // The remaining integer types, from ftShortint to ftAutoInc, are narrowed to int32. Each of
    // them fits except ftLongWord, which was handled above.
    if (IsIntegerType(FDataType))
        return Variant(static_cast<std::int32_t>(record->GetInt(FSlot)));
    return Variant(std::string(record->GetBytes(FSlot)));
}

void TField::Clear()
{
    if (!FDataSet)
        throw EDatabaseError("Pole \"" + FFieldName + "\" nepatří žádné datové sadě");
    // The record is obtained through WriteRecord, as with every setter, before the slot is marked
    // null.
    TRecord& record = FDataSet->WriteRecord(*this);
    record.SetNull(FSlot);
    FDataSet->FieldChanged(*this);
}

void TField::SetAsLargeInt(std::int64_t value)
{
    if (!FDataSet)
        throw EDatabaseError("Pole \"" + FFieldName + "\" nepatří žádné datové sadě");
    switch (StorageKindOf(FDataType)) {
    case TStorageKind::skInt: {
        if (FDataType == TFieldType::ftBoolean) {
            SetAsBoolean(value != 0);
            return;
        }
        std::int64_t low, high;
        IntegerRange(FDataType, low, high);
        // The range is checked before WriteRecord, so a refused value throws before the record is
        // touched. For example, 300 into ftByte fails against 0..255.
        if (value < low || value > high)
            ConvertError(std::to_string(value), "v rozsahu pole");
        TRecord& record = FDataSet->WriteRecord(*this);
        record.SetInt(FSlot, value);
        break;
    }
    case TStorageKind::skFloat: {
        TRecord& record = FDataSet->WriteRecord(*this);
        record.SetFloat(FSlot, static_cast<double>(value));
        break;
    }
    // This branch returns rather than breaks, because SetAsString reports FieldChanged itself and
    // the change should not be reported twice.
    case TStorageKind::skBytes:
        SetAsString(std::to_string(value));
        return;
    }
    FDataSet->FieldChanged(*this);
}

void TField::SetAsFloat(double value)
{
    if (!FDataSet)
        throw EDatabaseError("Pole \"" + FFieldName + "\" nepatří žádné datové sadě");
    switch (StorageKindOf(FDataType)) {
    case TStorageKind::skInt: {
        if (FDataType == TFieldType::ftBoolean) {
            SetAsBoolean(value != 0);
            return;
        }
        std::int64_t whole = 0;
        // The integer path rounds first and then delegates, so SetAsLargeInt does the range check.
        // For ftByte, 255.4 becomes 255 and is stored, while 255.6 becomes 256 and is refused.
        if (!RoundToInt64(value, whole))
            ConvertError(FloatToStr(value), "v rozsahu pole");
        SetAsLargeInt(whole);
        return;
    }
    case TStorageKind::skFloat: {
        // NaN and infinities are never stored in floating columns.
        if (!std::isfinite(value))
            ConvertError(FloatToStr(value), "konečné číslo");
        TRecord& record = FDataSet->WriteRecord(*this);
        record.SetFloat(FSlot, value);
        break;
    }
    case TStorageKind::skBytes:
        SetAsString(FloatToStr(value));
        return;
    }
    FDataSet->FieldChanged(*this);
}

// There is no data set check here, because every path ends in a setter that performs it.
void TField::SetAsCurrency(Currency value)
{
    if (StorageKindOf(FDataType) == TStorageKind::skBytes) {
        SetAsString(value.ToString(FormatSettings().DecimalSeparator));
        return;
    }
    // ftBoolean is not an integer type here, so it goes through SetAsFloat, which passes value !=
    // 0 on to SetAsBoolean.
    if (IsIntegerType(FDataType)) {
        SetAsLargeInt(value.RoundHalfEven());
        return;
    }
    SetAsFloat(value.ToDouble());
}

void TField::SetAsDateTime(TDateTime value)
{
    if (StorageKindOf(FDataType) == TStorageKind::skBytes) {
        SetAsString(DateTimeToStr(value));
        return;
    }
    // ftDate keeps only the date part. ftTime keeps the absolute fraction, so -1.25 is stored as
    // 0.25.
    if (FDataType == TFieldType::ftDate)
        value = DateOf(value);
    else if (FDataType == TFieldType::ftTime)
        value = std::fabs(value - std::trunc(value));
    else if (IsIntegerType(FDataType) || FDataType == TFieldType::ftBoolean) {
        // The value is truncated toward zero, and SetAsLargeInt then range-checks it. For
        // ftBoolean it turns into value != 0.
        SetAsLargeInt(static_cast<std::int64_t>(std::trunc(value)));
        return;
    }
    SetAsFloat(value);
}

void TField::SetAsBoolean(bool value)
{
    if (!FDataSet)
        throw EDatabaseError("Pole \"" + FFieldName + "\" nepatří žádné datové sadě");
    switch (StorageKindOf(FDataType)) {
    case TStorageKind::skInt: {
        TRecord& record = FDataSet->WriteRecord(*this);
        record.SetInt(FSlot, value ? 1 : 0);
        break;
    }
    case TStorageKind::skFloat:
        // A floating column stores the value as 1 or 0.
        SetAsFloat(value ? 1 : 0);
        return;
    case TStorageKind::skBytes:
        SetAsString(value ? "True" : "False");
        return;
    }
    FDataSet->FieldChanged(*this);
}

void TField::SetAsString(const std::string& value, const TFormatSettings& settings)
{
    if (!FDataSet)
        throw EDatabaseError("Pole \"" + FFieldName + "\" nepatří žádné datové sadě");
    // Text columns store the value as given, untrimmed, and an empty text stays an empty value
    // rather than becoming null.
    if (StorageKindOf(FDataType) == TStorageKind::skBytes) {
        // Text fields hold at most Size characters, as the column is declared.
        const bool limited =
            FSize > 0 && (FDataType == TFieldType::ftString || FDataType == TFieldType::ftFixedChar ||
                          FDataType == TFieldType::ftGuid || FDataType == TFieldType::ftWideString);
        TRecord& record = FDataSet->WriteRecord(*this);
        // The byte-length test comes first and is cheap: UTF-8 never has fewer bytes than
        // characters, so only a longer value needs the character count. With Size 5, "ééé" has 6
        // bytes but 3 characters and is kept whole.
        if (limited && value.size() > static_cast<std::size_t>(FSize) &&
            Utf8Length(value) > static_cast<std::size_t>(FSize))
            record.SetBytes(FSlot, Utf8Left(value, static_cast<std::size_t>(FSize)));
        else
            record.SetBytes(FSlot, value);
        FDataSet->FieldChanged(*this);
        return;
    }
    const std::string text = Trim(value);
    // For non-text columns a blank text clears the field to null instead of being refused.
    if (text.empty()) {
        Clear();
        return;
    }
    if (FDataType == TFieldType::ftBoolean) {
        const std::string lower = Lower(text);
        // Six spellings are accepted regardless of case. Anything else, including "yes", is
        // refused, although AsBoolean would read it as true.
        if (lower == "true" || lower == "t" || lower == "1")
            SetAsBoolean(true);
        else if (lower == "false" || lower == "f" || lower == "0")
            SetAsBoolean(false);
        else
            ConvertError(value, "logická hodnota");
        return;
    }
    if (IsIntegerType(FDataType)) {
        long long number = 0;
        // The parse accepts any int64, and SetAsLargeInt then checks the field's own range. The
        // error messages quote the untrimmed value.
        if (!TryStrToInt64(text, number))
            ConvertError(value, "celé číslo");
        SetAsLargeInt(number);
        return;
    }
    if (IsDateType(FDataType)) {
        TDateTime date = 0;
        // The settings given here drive the date parse. AsDateTime reads text with the global
        // FormatSettings instead.
        if (!TryParseDateTime(text, settings, date))
            ConvertError(value, "platné datum");
        SetAsDateTime(date);
        return;
    }
    double number = 0;
    // Every remaining type, from floating types and money to BCD, is parsed as a double with the
    // settings given.
    if (!TryStrToFloat(text, number, settings))
        ConvertError(value, "platné číslo");
    SetAsFloat(number);
}

void TField::SetAsVariant(const Variant& value)
{
    struct Visitor
    {
        TField& f;
        void operator()(std::monostate) const { f.Clear(); }
        void operator()(bool v) const { f.SetAsBoolean(v); }
        // Int32 values are widened and share the int64 path with its range check.
        void operator()(std::int32_t v) const { f.SetAsLargeInt(v); }
        void operator()(std::int64_t v) const { f.SetAsLargeInt(v); }
        void operator()(double v) const { f.SetAsFloat(v); }
        void operator()(Currency v) const { f.SetAsCurrency(v); }
        void operator()(TVariantDate v) const { f.SetAsDateTime(v.Value); }
        void operator()(const std::string& v) const { f.SetAsString(v); }
    };
    // A null Variant reaches the monostate overload and clears the field.
    std::visit(Visitor{*this}, value.Value());
}
