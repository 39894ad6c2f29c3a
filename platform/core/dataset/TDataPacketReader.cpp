// Binary data packets, after shared/formats/datapacket.md: a 24-byte header, field descriptors with
// properties, the data-set parameter list, then rows of a status byte, 2-bit field statuses and values.
// Real files keep change-log rows; only rows whose status has none of the bits 0x01, 0x02, 0x20 are
// shown, the final version of a modified row standing where its original stood.
#include "platform/core/dataset/TDataPacketReader.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TDataPacket.h"
#include "platform/core/dataset/TDataPacketBinary.h"
#include "platform/core/dataset/TField.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

using namespace DataPacketBinary;

namespace {

// UTF-16LE to UTF-8 up to the first NUL character; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8UntilNul(std::string_view bytes)
{
    // Counts whole 16-bit units before the first 0x0000 unit; an odd trailing byte is never
    // counted. For example, the bytes 41 00 42 00 00 00 give 2 units, and 41 00 42 give 1 unit, so
    // the lone byte is dropped.
    std::size_t units = 0;
    while (2 * units + 1 < bytes.size() && (bytes[2 * units] != 0 || bytes[2 * units + 1] != 0))
        ++units;
    return Utf16ToUtf8(bytes.substr(0, 2 * units), false);
}

std::string_view CutAtNul(std::string_view bytes)
{
    // Without a NUL the whole view is kept.
    const auto nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

// CutAtNul, and whether what is left is ASCII, eight bytes at a time: every text of every row comes here.
std::string_view CutAtNulAscii(std::string_view bytes, bool& ascii)
{
    // A word has a zero byte exactly when (word - Ones) & ~word & Highs is nonzero; the check
    // tells only whether one is there, not where, so the byte loop below finds its place.
    constexpr std::uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
    // The OR of every byte kept; its high bits show whether any byte above 127 was seen.
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads eight bytes at any alignment.
        std::memcpy(&word, bytes.data() + i, 8);
        if ((word - Ones) & ~word & Highs) // a NUL among these eight: found below
            break;
        seen |= word;
    }
    for (; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) {
            bytes = bytes.substr(0, i);
            break;
        }
        seen |= c;
    }
    // Only the bytes up to the NUL count, so a non-ASCII byte after the NUL does not force a code
    // page decode.
    ascii = (seen & Highs) == 0;
    return bytes;
}

// How the row loop reads a column: the common kinds directly; the others, and a value of a common kind
// that is anything but plainly good, through ReadValue, which also says what is wrong with it.
enum class TQuickRead : std::uint8_t
{
    // Anything not listed below, and anything whose quick read fails, is read through ReadValue.
    General,
    Int8,
    Int16,
    Int32,
    Int64,
    UInt8,
    UInt16,
    UInt32,
    Bool,
    Float,
    Date,
    DateTime,
    TextFixed,
    Text1, // varying, with a 1-, 2- or 4-byte length
    Text2,
    Text4,
};

// A value of the packet's byte order (little-endian) on a little-endian machine.
template <class T> T LoadLittleEndian(const char* at)
{
    // memcpy avoids unaligned access; callers reach this only on a little-endian machine
    // (QuickReadOf and Unsigned check std::endian).
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// One column as the binary packet stores it.
struct TColumn
{
    // Low six bits of the type word (BaseMask), one of the dsfld codes.
    int Base = 0;
    std::uint16_t TypeWord = 0;
    // For a fixed column this is the value width in bytes; for a varying one it is the width of
    // the length prefix (1, 2 or 4).
    std::uint16_t SizeWord = 0;
    TFieldType Type = TFieldType::ftUnknown;
    int Precision = 0; // BCD digits
    // Chosen by QuickReadOf after MapColumn has checked the size word, so the quick reads never
    // see an unchecked width.
    TQuickRead Quick = TQuickRead::General;
};

// A cursor over the whole packet that also remembers where it is (header, a field descriptor, the
// parameters or a row), so that each error message can name that place.
class TReader
{
public:
    // FName is kept by reference, so sourceName has to outlive the reader.
    TReader(std::string_view bytes, const std::string& name) : FBytes(bytes), FName(name) {}

    std::size_t Pos() const { return FPos; }
    // Never negative: every move goes through Bytes, which checks the count, or through Skip and
    // Seek, whose callers check it.
    std::size_t Remaining() const { return FBytes.size() - FPos; }
    const char* At() const { return FBytes.data() + FPos; }
    /// Moves on over bytes the caller has checked are there.
    void Skip(std::size_t count) { FPos += count; }
    // Unchecked; the only caller seeks to the header size after comparing it with the packet
    // length.
    void Seek(std::size_t pos) { FPos = pos; }
    void SetPlace(std::string place)
    {
        FPlace = std::move(place);
        // Clearing the row makes Place() report this place text again instead of a row.
        FRow = 0;
    }
    /// Rows are named only when a message needs it, so that a large packet reads fast.
    void SetRow(std::uint64_t row, std::uint64_t count)
    {
        FRow = row;
        FRowCount = count;
    }

    // Shared by all damage checks: the message names the source and Place(), the current row or
    // section.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw EDatabaseError("Datový paket " + FName + " je poškozený: " + what + " (" + Place() + ")");
    }
    /// Names the field whose text holds a byte the code page leaves undefined: read as U+FFFD, the value
    /// would change on its way to a filing without a word.
    void SetFields(const std::vector<TFieldDef>& fields) { FFields = &fields; }
    // Cold and noinline keep this error path out of the row loop's code. The field name is empty
    // when SetFields has not been called or the index is outside the definitions.
    [[noreturn, gnu::cold, gnu::noinline]] void UndefinedByte(int field, unsigned char byte,
                                                              TCodePage codePage) const
    {
        static const char hex[] = "0123456789ABCDEF";
        const std::string name =
            FFields && static_cast<std::size_t>(field) < FFields->size() ? (*FFields)[field].Name : "";
        throw EDatabaseError("Datový paket " + FName + ", " + Place() + ", pole „" + name + "“: bajt 0x" +
                             hex[byte >> 4] + hex[byte & 15] + " není znak kódové stránky " +
                             CodePageName(codePage) + ".");
    }
    [[noreturn]] void Truncated() const
    {
        throw EDatabaseError("Datový paket " + FName + " končí předčasně (" + Place() + ")");
    }

    std::string_view Bytes(std::uint64_t count)
    {
        // The 64-bit count is compared before the cast, so a huge stored length raises Truncated
        // instead of wrapping around.
        if (count > Remaining())
            Truncated();
        // A view into the caller's bytes, valid only as long as they are.
        const std::string_view result = FBytes.substr(FPos, static_cast<std::size_t>(count));
        FPos += static_cast<std::size_t>(count);
        return result;
    }
    // Little-endian of 1 to 8 bytes: the bytes 34 12 give 0x1234. The fallback loop starts from
    // the last byte, so the first byte ends up lowest.
    std::uint64_t Unsigned(std::size_t size)
    {
        const std::string_view b = Bytes(size);
        if constexpr (std::endian::native == std::endian::little) {
            // The common widths as single loads.
            switch (size) {
            case 1:
                return static_cast<unsigned char>(b[0]);
            case 2:
                return LoadLittleEndian<std::uint16_t>(b.data());
            case 4:
                return LoadLittleEndian<std::uint32_t>(b.data());
            case 8:
                return LoadLittleEndian<std::uint64_t>(b.data());
            default:
                break;
            }
        }
        std::uint64_t value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(b[i]);
        return value;
    }
    std::int64_t Signed(std::size_t size)
    {
        const std::uint64_t value = Unsigned(size);
        // Sign extension from the top bit of the width: for size 2, 0xFFFE has bit 15 set, is ORed
        // with ~0 << 16 and gives -2. Size 8 is skipped because a shift by 64 would be undefined.
        if (size < 8 && (value >> (8 * size - 1)) & 1)
            return static_cast<std::int64_t>(value | (~std::uint64_t(0) << (8 * size)));
        return static_cast<std::int64_t>(value);
    }
    double Double()
    {
        // Unsigned has already put the bytes in order, so the bits only need reinterpreting.
        const std::uint64_t bits = Unsigned(8);
        double value;
        std::memcpy(&value, &bits, 8);
        return value;
    }
    // One length byte, then up to 255 bytes.
    std::string_view ShortString() { return Bytes(Unsigned(1)); }

private:
    std::string_view FBytes;
    const std::string& FName;
    std::size_t FPos = 0;
    std::string Place() const
    {
        // Row numbers are 1-based; FRow 0 means no row is being read.
        return FRow ? "řádek " + std::to_string(FRow) + " z " + std::to_string(FRowCount) : FPlace;
    }

    std::string FPlace = "hlavička";
    std::uint64_t FRow = 0;
    std::uint64_t FRowCount = 0;
    const std::vector<TFieldDef>* FFields = nullptr;
};

// One property ("optional parameter") of a field or of the packet.
struct TProperty
{
    std::string_view Name;
    std::uint16_t Size = 0;
    std::uint16_t Type = 0;
    // Holds Count * Size bytes for an array, the stated length for a varying value, and Size bytes
    // otherwise (as set by ReadProperty).
    std::string_view Value;  // the value bytes (after the length or count)
    std::uint32_t Count = 0; // array elements

    // Element i as a little-endian number of Size bytes; i below Count stays inside Value.
    std::uint64_t Element(std::uint32_t i) const
    {
        std::uint64_t value = 0;
        for (std::size_t k = Size; k-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(Value[i * Size + k]);
        return value;
    }
    // The first eight bytes at most, little-endian; any longer value loses its higher bytes.
    std::uint64_t AsUnsigned() const
    {
        std::uint64_t value = 0;
        for (std::size_t k = std::min<std::size_t>(Value.size(), 8); k-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(Value[k]);
        return value;
    }
    std::string AsText() const
    {
        // Text up to the first NUL, kept in the packet's 8-bit bytes without decoding.
        std::string text(CutAtNul(Value));
        return text;
    }
};

// Layout: name (ShortString), size word, type word, then the value. Arrays have a 4-byte element
// count and Count * Size bytes; varying values have a length prefix of Size bytes; anything else
// has exactly Size bytes.
TProperty ReadProperty(TReader& in)
{
    TProperty p;
    p.Name = in.ShortString();
    p.Size = static_cast<std::uint16_t>(in.Unsigned(2));
    p.Type = static_cast<std::uint16_t>(in.Unsigned(2));
    if (p.Type & ArrayFlag) {
        p.Count = static_cast<std::uint32_t>(in.Unsigned(4));
        // The product is taken in 64 bits, so a 32-bit count times a 16-bit size cannot overflow
        // before Bytes checks it.
        p.Value = in.Bytes(static_cast<std::uint64_t>(p.Count) * p.Size);
    } else if (p.Type & VaryingFlag) {
        // The varying length prefix must be one of the widths Unsigned reads; other sizes raise
        // the error.
        if (p.Size != 1 && p.Size != 2 && p.Size != 4)
            in.Fail("vlastnost " + std::string(p.Name) + " má neplatnou délku");
        p.Value = in.Bytes(in.Unsigned(p.Size));
    } else {
        p.Value = in.Bytes(p.Size);
    }
    return p;
}

// For packets that are readable but of a kind or field type not loaded here. Fail, by contrast,
// reports damage and names the place.
[[noreturn]] void Reject(const std::string& source, const std::string& what)
{
    throw EDatabaseError("Datový paket " + source + " nelze načíst: " + what);
}

TQuickRead QuickReadOf(const TColumn& c)
{
    // On a big-endian machine every column takes ReadValue, whose Unsigned loop handles byte
    // order.
    if constexpr (std::endian::native != std::endian::little)
        return TQuickRead::General;
    const bool varying = (c.TypeWord & VaryingFlag) != 0;
    switch (c.Base) {
    case dsfldINT:
        // MapColumn has already rejected other integer sizes, so the last branch is size 8 only.
        return c.SizeWord == 1   ? TQuickRead::Int8
               : c.SizeWord == 2 ? TQuickRead::Int16
               : c.SizeWord == 4 ? TQuickRead::Int32
                                 : TQuickRead::Int64;
    // Only sizes 1, 2 and 4 get here; UInt32 is also the fallback branch.
    case dsfldUINT:
        return c.SizeWord == 1   ? TQuickRead::UInt8
               : c.SizeWord == 2 ? TQuickRead::UInt16
                                 : TQuickRead::UInt32;
    case dsfldBOOL:
        return TQuickRead::Bool;
    case dsfldFLOATIEEE:
        return TQuickRead::Float;
    case dsfldDATE:
        return TQuickRead::Date;
    case dsfldTIMESTAMP:
        return TQuickRead::DateTime;
    case dsfldZSTRING:
        if (!varying)
            return TQuickRead::TextFixed;
        // The size word of a varying text is the width of its length prefix, already checked to be
        // 1, 2 or 4.
        return c.SizeWord == 1 ? TQuickRead::Text1 : c.SizeWord == 2 ? TQuickRead::Text2 : TQuickRead::Text4;
    default:
        // BCD, time, SQL time stamp, UTF-16 and byte columns are always read through ReadValue.
        return TQuickRead::General;
    }
}

// Checks a field descriptor's size and type words and turns them into a column and a TFieldDef.
// Any form the row reader cannot read is rejected here, before any row is read.
TColumn MapColumn(const std::string& source, const std::string& name, std::uint16_t sizeWord,
                  std::uint16_t typeWord, std::uint16_t attributes, const std::string& subtype, int width,
                  int decimals, TFieldDef& def)
{
    TColumn c;
    c.TypeWord = typeWord;
    c.SizeWord = sizeWord;
    c.Base = typeWord & BaseMask;
    const bool varying = (typeWord & VaryingFlag) != 0;
    auto badSize = [&]() {
        Reject(source, "pole \"" + name + "\" typu " + std::to_string(c.Base) + " má neplatnou velikost " +
                           std::to_string(sizeWord));
    };
    // Structures, arrays and nested tables are rejected because a flat data set has no place for
    // them.
    if (typeWord & (CompositeFlag | ArrayFlag))
        Reject(source, "pole \"" + name + "\" je složené (struktura, pole nebo vnořená tabulka)");
    // Only texts, UTF-16 texts and bytes may carry a length prefix.
    if (varying && c.Base != dsfldZSTRING && c.Base != dsfldUNICODE && c.Base != dsfldBYTES)
        badSize();
    if (varying && sizeWord != 1 && sizeWord != 2 && sizeWord != 4)
        badSize();
    def.Name = name;
    // Required is split out of the attribute word; Attributes keeps all the other bits.
    def.Required = (attributes & faRequired) != 0;
    def.Attributes = static_cast<std::uint16_t>(attributes & ~faRequired);
    switch (c.Base) {
    case dsfldINT:
        switch (sizeWord) {
        case 1:
            c.Type = TFieldType::ftShortint;
            break;
        case 2:
            c.Type = TFieldType::ftSmallint;
            break;
        case 4:
            // A 4-byte integer is an auto-increment field when its SUBTYPE is "Autoinc" in any
            // letter case; otherwise it is a plain integer.
            c.Type = SameTextAscii(subtype, "Autoinc") ? TFieldType::ftAutoInc : TFieldType::ftInteger;
            break;
        case 8:
            c.Type = TFieldType::ftLargeint;
            break;
        default:
            badSize();
        }
        break;
    case dsfldUINT:
        switch (sizeWord) {
        case 1:
            c.Type = TFieldType::ftByte;
            break;
        case 2:
            c.Type = TFieldType::ftWord;
            break;
        case 4:
            c.Type = TFieldType::ftLongWord;
            break;
        default:
            badSize();
        }
        break;
    case dsfldBOOL:
        if (sizeWord != 2)
            badSize();
        c.Type = TFieldType::ftBoolean;
        break;
    case dsfldFLOATIEEE:
        if (sizeWord != 8)
            badSize();
        c.Type = SameTextAscii(subtype, "Money") ? TFieldType::ftCurrency : TFieldType::ftFloat;
        break;
    case dsfldBCD:
    case dsfldFMTBCD: {
        // WIDTH is the digit count; without it the size word gives room for 2 * (size - 2) digits.
        const int precision = width > 0 ? width : 2 * (sizeWord - 2);
        if (sizeWord < 3 || sizeWord > 34 || precision < 1 || precision > 64 ||
            2 + (precision + 1) / 2 > sizeWord || decimals > precision)
            badSize();
        c.Type = c.Base == dsfldBCD ? TFieldType::ftBCD : TFieldType::ftFMTBcd;
        c.Precision = precision;
        def.Precision = precision;
        // For BCD columns, Size holds the decimal places, not a byte length.
        def.Size = decimals;
        break;
    }
    case dsfldDATE:
    case dsfldTIME:
        if (sizeWord != 4)
            badSize();
        c.Type = c.Base == dsfldDATE ? TFieldType::ftDate : TFieldType::ftTime;
        break;
    case dsfldTIMESTAMP:
        if (sizeWord != 8)
            badSize();
        c.Type = TFieldType::ftDateTime;
        break;
    case dsfldSQLTIMESTAMP:
        if (sizeWord != 16)
            badSize();
        c.Type = TFieldType::ftTimeStamp;
        break;
    case dsfldZSTRING:
        if (SameTextAscii(subtype, "Guid"))
            c.Type = TFieldType::ftGuid;
        else if (SameTextAscii(subtype, "FixedChar") || (attributes & faFixed))
            c.Type = TFieldType::ftFixedChar;
        else
            c.Type = TFieldType::ftString;
        // WIDTH wins; otherwise a fixed text's size word is its length, and a varying text has no
        // stated size (0).
        def.Size = width > 0 ? width : (varying ? 0 : sizeWord);
        break;
    case dsfldUNICODE:
        c.Type = TFieldType::ftWideString;
        // Two bytes per character: a WIDTH of 40 gives Size 20.
        def.Size = width > 0 ? width / 2 : (varying ? 0 : sizeWord / 2);
        break;
    case dsfldBYTES:
        // Fixed bytes are ftBytes. Varying bytes take their kind from SUBTYPE; a 4-byte length
        // prefix with no known subtype is a blob; a shorter prefix is ftVarBytes, sized by WIDTH
        // (0 without it).
        if (!varying) {
            c.Type = TFieldType::ftBytes;
            def.Size = sizeWord;
        } else if (SameTextAscii(subtype, "Text")) {
            c.Type = TFieldType::ftMemo;
        } else if (SameTextAscii(subtype, "WideText")) {
            c.Type = TFieldType::ftWideMemo;
        } else if (SameTextAscii(subtype, "Formatted")) {
            c.Type = TFieldType::ftFmtMemo;
        } else if (SameTextAscii(subtype, "Graphics")) {
            c.Type = TFieldType::ftGraphic;
        } else if (SameTextAscii(subtype, "TypedBinary")) {
            c.Type = TFieldType::ftTypedBinary;
        } else if (sizeWord == 4) {
            c.Type = TFieldType::ftBlob;
        } else {
            c.Type = TFieldType::ftVarBytes;
            def.Size = width;
        }
        break;
    default:
        // Includes every base code not listed, such as 12 to 16.
        Reject(source, "pole \"" + name + "\" má neznámý typ " + std::to_string(c.Base));
    }
    def.DataType = c.Type;
    // Chosen after the size word has been checked by the switch above.
    c.Quick = QuickReadOf(c);
    return c;
}

// Packed decimal: byte 0 digit count, byte 1 sign (0x80), blank (0x40) and decimal places (0x3F), then
// the digits two per byte, most significant first. Returns false for a blank value.
bool DecodeBcd(TReader& in, std::string_view bytes, double& value)
{
    // The value's own digit count, not the column's Precision.
    const unsigned char precision = static_cast<unsigned char>(bytes[0]);
    const unsigned char signPlaces = static_cast<unsigned char>(bytes[1]);
    // Blank value: the caller stores nothing for this field.
    if (signPlaces & 0x40)
        return false;
    const int places = signPlaces & 0x3F;
    // With precision at most 2 * (size - 2), every digit index below stays inside bytes; the
    // caller's size word of at least 3 keeps bytes[1] in range.
    if (precision > 2 * (bytes.size() - 2) || places > precision)
        in.Fail("hodnota BCD má neplatnou délku");
    std::string digits;
    for (int i = 0; i < precision; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[2 + i / 2]);
        const int digit = i % 2 == 0 ? b >> 4 : b & 0x0F;
        if (digit > 9)
            in.Fail("hodnota BCD obsahuje neplatnou číslici");
        digits += static_cast<char>('0' + digit);
    }
    // For example, 04 82 12 34 has the sign bit, 2 places and digits 1234, so the text is
    // "-12.34". With no whole digits, "0" is used: 0.1234.
    std::string text = (signPlaces & 0x80) ? "-" : "";
    const int whole = precision - places;
    text += whole > 0 ? digits.substr(0, static_cast<std::size_t>(whole)) : "0";
    if (places > 0)
        text += "." + digits.substr(static_cast<std::size_t>(whole));
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

std::string DecodeText(std::string_view bytes, TCodePage codePage)
{
    // ASCII bytes are copied unchanged; only other text pays for the code page conversion.
    return IsAscii(bytes) ? std::string(bytes) : CodePageToUtf8(bytes, codePage);
}

// A text column's value: cut at its first NUL and decoded from the code page unless it is ASCII.
void StoreText(const TReader& in, TRowBlock& record, int index, std::string_view raw, TCodePage codePage)
{
    bool ascii = true;
    const std::string_view bytes = CutAtNulAscii(raw, ascii);
    // ASCII text is stored straight from the view.
    if (ascii) {
        record.SetBytes(index, bytes);
    } else {
        // Other text is decoded to UTF-8 at the end of the row's arena and stored by its offset
        // there.
        const std::size_t offset = record.Arena().size();
        // A position other than npos is the offset of a byte the code page leaves undefined; the
        // read fails and names the field, the byte and the code page.
        if (const std::size_t at = AppendDefinedCodePageToUtf8(record.Arena(), bytes, codePage);
            at != std::string_view::npos)
            in.UndefinedByte(index, static_cast<unsigned char>(bytes[at]), codePage);
        record.SetBytesAppended(index, offset);
    }
}

// The general, fully checked read of one value, which also gives the error message. Every byte
// goes through Bytes, so a value cut off by the end of the packet raises Truncated with the row
// named.
void ReadValue(TReader& in, const TColumn& c, int index, TCodePage codePage, TRowBlock& record)
{
    switch (c.Base) {
    case dsfldINT:
        record.SetInt(index, in.Signed(c.SizeWord));
        return;
    case dsfldUINT:
        // Only widths up to 4 reach here, so every unsigned value fits an int64.
        record.SetInt(index, static_cast<std::int64_t>(in.Unsigned(c.SizeWord)));
        return;
    case dsfldBOOL:
        // A 2-byte word; any nonzero value is stored as 1.
        record.SetInt(index, in.Unsigned(2) != 0 ? 1 : 0);
        return;
    case dsfldFLOATIEEE: {
        const double value = in.Double();
        if (!std::isfinite(value))
            in.Fail("číslo není konečné");
        record.SetFloat(index, value);
        return;
    }
    case dsfldBCD:
    case dsfldFMTBCD: {
        double value = 0;
        // A blank BCD value leaves the field unset.
        if (DecodeBcd(in, in.Bytes(c.SizeWord), value))
            record.SetFloat(index, value);
        return;
    }
    case dsfldDATE: {
        const std::int64_t day = in.Signed(4);
        // Range 0001-01-01 to 9999-12-31. Day 693595 (DayZero + 1) gives TDateTime 1.0.
        if (day < 1 || day > LastDay)
            in.Fail("neplatné datum " + std::to_string(day));
        record.SetFloat(index, DayToDateTime(day, 0));
        return;
    }
    case dsfldTIME: {
        const std::int64_t ms = in.Signed(4);
        if (ms < 0 || ms >= 86400000)
            in.Fail("neplatný čas " + std::to_string(ms));
        // Milliseconds as a fraction of a day: 43200000 gives 0.5.
        record.SetFloat(index, static_cast<double>(ms) / MsPerDay);
        return;
    }
    case dsfldTIMESTAMP: {
        const double value = in.Double();
        // The negated form also rejects NaN. The lowest value, MsPerDay, is the start of day 1
        // (0001-01-01).
        if (!(value >= MsPerDay && value < (LastDay + 1) * MsPerDay))
            in.Fail("neplatné datum a čas");
        record.SetFloat(index, DateTimeOfMilliseconds(value));
        return;
    }
    case dsfldSQLTIMESTAMP: {
        int parts[6];
        // Six 2-byte parts, in order year, month, day, hour, minute, second, then a 4-byte
        // fraction that is capped at 999.
        for (int& part : parts)
            part = static_cast<int>(in.Unsigned(2));
        const auto fraction = in.Unsigned(4);
        TDateTime date = 0, time = 0;
        if (!TryEncodeDate(parts[0], parts[1], parts[2], date) ||
            !TryEncodeTime(parts[3], parts[4], parts[5],
                           static_cast<int>(std::min<std::uint64_t>(fraction, 999)), time))
            in.Fail("neplatné datum a čas");
        // Same sign rule as DayToDateTime: on a negative date the time counts away from zero.
        record.SetFloat(index, date < 0 ? date - time : date + time);
        return;
    }
    case dsfldZSTRING: {
        const std::string_view raw =
            (c.TypeWord & VaryingFlag) ? in.Bytes(in.Unsigned(c.SizeWord)) : in.Bytes(c.SizeWord);
        StoreText(in, record, index, raw, codePage);
        return;
    }
    case dsfldUNICODE: {
        const std::string_view raw =
            (c.TypeWord & VaryingFlag) ? in.Bytes(in.Unsigned(c.SizeWord)) : in.Bytes(c.SizeWord);
        // UTF-16 text is cut at its first 0x0000 unit.
        record.SetBytes(index, Utf16ToUtf8UntilNul(raw));
        return;
    }
    case dsfldBYTES: {
        const std::string_view raw =
            (c.TypeWord & VaryingFlag) ? in.Bytes(in.Unsigned(c.SizeWord)) : in.Bytes(c.SizeWord);
        // Memo texts are checked for undefined bytes and decoded whole; unlike StoreText, they are
        // not cut at a NUL.
        if (c.Type == TFieldType::ftMemo || c.Type == TFieldType::ftFmtMemo) {
            if (const std::size_t at = FindUndefinedByte(raw, codePage); at != std::string_view::npos)
                in.UndefinedByte(index, static_cast<unsigned char>(raw[at]), codePage);
            record.SetBytes(index, DecodeText(raw, codePage));
        } else if (c.Type == TFieldType::ftWideMemo)
            record.SetBytes(index, Utf16ToUtf8UntilNul(raw));
        else
            record.SetBytes(index, raw);
        return;
    }
    default:
        in.Fail("neznámý typ hodnoty");
    }
}

// A row slot holds 64 bits: integers as their two's-complement pattern, floats as their bit
// pattern.
std::uint64_t IntSlot(std::int64_t value)
{
    return static_cast<std::uint64_t>(value);
}

std::uint64_t FloatSlot(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// The values of one row into the block's last row. Only the common kinds are read here, and only values
// that are plainly good; whatever else goes through ReadValue from the same place.
void ReadRowValues(TReader& in, const std::vector<TColumn>& columns, std::string_view bitmap,
                   TCodePage codePage, TRowBlock& record)
{
    const int count = static_cast<int>(columns.size());
    std::uint64_t* const slots = record.LastRowSlots();
    for (int f = 0; f < count; ++f) {
        if ((static_cast<unsigned char>(bitmap[static_cast<std::size_t>(f) / 4]) >> (2 * (f % 4))) & 3)
            continue;
        const TColumn& c = columns[static_cast<std::size_t>(f)];
        // The quick reads look at the bytes without moving the cursor, so a read that fails leaves
        // the cursor at the value's start for ReadValue to read again.
        const char* at = in.At();
        const std::size_t left = in.Remaining();
        std::size_t used = 0;
        bool done = false;
        switch (c.Quick) {
        case TQuickRead::Int8:
        case TQuickRead::UInt8:
            if (left >= 1) {
                // Signed widths are sign-extended through the int64 conversion; unsigned ones are
                // zero-extended.
                slots[f] = IntSlot(c.Quick == TQuickRead::Int8 ? LoadLittleEndian<std::int8_t>(at)
                                                               : LoadLittleEndian<std::uint8_t>(at));
                used = 1;
                done = true;
            }
            break;
        case TQuickRead::Int16:
        case TQuickRead::UInt16:
            if (left >= 2) {
                slots[f] = IntSlot(c.Quick == TQuickRead::Int16 ? LoadLittleEndian<std::int16_t>(at)
                                                                : LoadLittleEndian<std::uint16_t>(at));
                used = 2;
                done = true;
            }
            break;
        case TQuickRead::Int32:
        case TQuickRead::UInt32:
            if (left >= 4) {
                slots[f] =
                    IntSlot(c.Quick == TQuickRead::Int32 ? std::int64_t{LoadLittleEndian<std::int32_t>(at)}
                                                         : std::int64_t{LoadLittleEndian<std::uint32_t>(at)});
                used = 4;
                done = true;
            }
            break;
        case TQuickRead::Int64:
            if (left >= 8) {
                slots[f] = IntSlot(LoadLittleEndian<std::int64_t>(at));
                used = 8;
                done = true;
            }
            break;
        case TQuickRead::Bool:
            if (left >= 2) {
                slots[f] = IntSlot(LoadLittleEndian<std::uint16_t>(at) != 0 ? 1 : 0);
                used = 2;
                done = true;
            }
            break;
        case TQuickRead::DateTime:
            if (left >= 8) {
                const double value = LoadLittleEndian<double>(at);
                // Same range as ReadValue: out-of-range values and NaN fall through to ReadValue,
                // which raises the error.
                if (value >= MsPerDay && value < (LastDay + 1) * MsPerDay) {
                    slots[f] = FloatSlot(DateTimeOfMilliseconds(value));
                    used = 8;
                    done = true;
                }
            }
            break;
        case TQuickRead::Float:
            if (left >= 8) {
                const double value = LoadLittleEndian<double>(at);
                if (std::isfinite(value)) {
                    slots[f] = FloatSlot(value);
                    used = 8;
                    done = true;
                }
            }
            break;
        case TQuickRead::Date:
            if (left >= 4) {
                const std::int32_t day = LoadLittleEndian<std::int32_t>(at);
                if (day >= 1 && day <= LastDay) {
                    // Matches DayToDateTime(day, 0) without its float steps.
                    slots[f] = FloatSlot(static_cast<double>(day - DayZero));
                    used = 4;
                    done = true;
                }
            }
            break;
        case TQuickRead::TextFixed:
            if (left >= c.SizeWord) {
                StoreText(in, record, f, std::string_view(at, c.SizeWord), codePage);
                used = c.SizeWord;
                done = true;
            }
            break;
        case TQuickRead::Text1:
        case TQuickRead::Text2:
        case TQuickRead::Text4: {
            const std::size_t prefix = c.SizeWord;
            // Too few bytes for the prefix: ReadValue reports the truncation.
            if (left < prefix)
                break;
            const std::size_t length = prefix == 1   ? LoadLittleEndian<std::uint8_t>(at)
                                       : prefix == 2 ? LoadLittleEndian<std::uint16_t>(at)
                                                     : LoadLittleEndian<std::uint32_t>(at);
            // Subtracting first keeps the comparison free of the overflow that prefix + length
            // could have.
            if (left - prefix >= length) {
                StoreText(in, record, f, std::string_view(at + prefix, length), codePage);
                used = prefix + length;
                done = true;
            }
            break;
        }
        case TQuickRead::General:
            break;
        }
        if (done) {
            // The quick path marks the field present itself and only then moves the cursor past
            // the bytes it used.
            record.MarkLastRowPresent(f);
            in.Skip(used);
        } else
            ReadValue(in, c, f, codePage, record);
    }
}

} // namespace

// Reads a whole binary packet: header, field descriptors, data-set parameters, then every stored
// row. It returns only the visible rows and raises EDatabaseError on any damage or unsupported
// form.
TDataPacket ReadBinaryDataPacket(std::string_view bytes, const std::string& sourceName)
{
    TReader in(bytes, sourceName);
    if (in.Remaining() < HeaderSize)
        in.Truncated();
    if (std::memcmp(bytes.data(), Signature, 4) != 0)
        throw EDatabaseError("Soubor " + sourceName + " není datový paket");
    in.Seek(4);
    // Header layout after the signature: version (2 bytes), an unused word (2), header size (4),
    // field count (2), row count (4), flags (4), row offset (2), making 24 bytes.
    const auto version = in.Unsigned(2);
    in.Unsigned(2);
    const auto headerSize = in.Unsigned(4);
    const auto fieldCount = static_cast<std::size_t>(in.Unsigned(2));
    const auto rowCount = in.Unsigned(4);
    in.Unsigned(4); // packet flags
    in.Unsigned(2); // 16-bit offset of the rows; the parsed end of the parameters is what counts
    // The whole header is read before the version check; versions 1 to 3 are accepted.
    if (version < 1 || version > 3)
        Reject(sourceName, "nepodporovaná verze " + std::to_string(version));
    if (headerSize < HeaderSize || headerSize > bytes.size())
        in.Fail("neplatná délka hlavičky");
    // Header bytes beyond the 24 that were read are skipped.
    in.Seek(static_cast<std::size_t>(headerSize));

    TDataPacket packet;
    packet.Format = TDataPacketFormat::dfBinary;
    std::vector<TColumn> columns;
    columns.reserve(fieldCount);
    for (std::size_t f = 0; f < fieldCount; ++f) {
        in.SetPlace("popis pole " + std::to_string(f + 1));
        const std::string name(in.ShortString());
        const auto sizeWord = static_cast<std::uint16_t>(in.Unsigned(2));
        const auto typeWord = static_cast<std::uint16_t>(in.Unsigned(2));
        const auto attributes = static_cast<std::uint16_t>(in.Unsigned(2));
        const auto propertyCount = in.Unsigned(2);
        std::string subtype;
        int width = 0, decimals = 0;
        for (std::uint64_t p = 0; p < propertyCount; ++p) {
            const TProperty property = ReadProperty(in);
            if (SameTextAscii(property.Name, "WIDTH"))
                width = static_cast<int>(std::min<std::uint64_t>(property.AsUnsigned(), 1u << 20));
            else if (SameTextAscii(property.Name, "DECIMALS"))
                decimals = static_cast<int>(std::min<std::uint64_t>(property.AsUnsigned(), 1u << 20));
            else if (SameTextAscii(property.Name, "SUBTYPE"))
                subtype = property.AsText();
        }
        TFieldDef def;
        columns.push_back(
            MapColumn(sourceName, name, sizeWord, typeWord, attributes, subtype, width, decimals, def));
        packet.FieldDefs.push_back(std::move(def));
    }

    in.SetPlace("parametry datové sady");
    std::vector<std::uint64_t> changeLog;
    std::vector<int> defaultOrder;
    const auto parameterCount = in.Unsigned(2);
    for (std::uint64_t p = 0; p < parameterCount; ++p) {
        const TProperty property = ReadProperty(in);
        // A packet of changes (delta) is refused as a data set.
        if (SameTextAscii(property.Name, "DATASET_DELTA")) {
            Reject(sourceName, "je to paket změn, ne data");
        } else if (SameTextAscii(property.Name, "LCID")) {
            packet.Lcid = static_cast<std::int32_t>(property.AsUnsigned());
        } else if (SameTextAscii(property.Name, "CHANGE_LOG") && (property.Type & ArrayFlag) &&
                   property.Size >= 1 && property.Size <= 8) {
            // Arrays with element sizes outside 1 to 8 are ignored, since Element builds at most
            // 64 bits.
            changeLog.reserve(property.Count);
            for (std::uint32_t i = 0; i < property.Count; ++i)
                changeLog.push_back(property.Element(i));
        } else if (SameTextAscii(property.Name, "DEFAULT_ORDER") && (property.Type & ArrayFlag) &&
                   property.Size >= 1 && property.Size <= 8) {
            for (std::uint32_t i = 0; i < property.Count; ++i) {
                const std::uint64_t number = property.Element(i);
                // DEFAULT_ORDER holds 1-based field numbers; numbers outside the fields are
                // dropped, and the rest become 0-based indexes.
                if (number >= 1 && number <= fieldCount)
                    defaultOrder.push_back(static_cast<int>(number - 1));
            }
        }
    }

    // Without an LCID, windows-1250 is used.
    const TCodePage codePage = packet.Lcid != 0 ? CodePageOfLcid(packet.Lcid) : TCodePage::Windows1250;
    // Field names are 8-bit text like the values (ASCII in every sample seen).
    for (TFieldDef& def : packet.FieldDefs)
        def.Name = DecodeText(def.Name, codePage);
    // Two status bits per field: 5 fields need 2 bytes, 0 fields need none.
    const std::size_t bitmapBytes = (fieldCount + 3) / 4;
    // Never trust the stored count for the reservation: a row takes at least its status bytes. The texts
    // are no longer than the bytes left unless a code page widens them.
    const std::uint64_t possible = in.Remaining() / (1 + bitmapBytes);
    const auto expected = static_cast<std::size_t>(std::min<std::uint64_t>(rowCount, possible));
    const int columnCount = static_cast<int>(fieldCount);
    auto block = std::make_unique<TRowBlock>(columnCount, expected, in.Remaining());
    std::vector<unsigned char> statuses;
    statuses.reserve(expected);
    in.SetFields(packet.FieldDefs);
    for (std::uint64_t r = 0; r < rowCount; ++r) {
        // Status byte and bitmap are checked together first, and the row is named before Truncated
        // so the message says which row ended early.
        if (in.Remaining() < 1 + bitmapBytes) {
            in.SetRow(r + 1, rowCount);
            in.Truncated();
        }
        in.SetRow(r + 1, rowCount);
        const auto status = static_cast<unsigned char>(in.Unsigned(1));
        const std::string_view bitmap = in.Bytes(bitmapBytes);
        block->AddRow();
        ReadRowValues(in, columns, bitmap, codePage, *block);
        statuses.push_back(status);
    }
    // Bytes left over mean the header's row count is wrong, so the packet is refused.
    if (in.Remaining() != 0) {
        in.SetPlace("za řádkem " + std::to_string(rowCount));
        in.Fail("za posledním řádkem následují další data; počet řádků v hlavičce nesouhlasí");
    }

    // All stored rows, change-log versions included, go in; statuses are parallel to them by
    // index, and SelectVisibleRows keeps only the rows a data set shows.
    packet.Rows = SelectVisibleRows(TRecord::RecordsOf(std::move(block)), statuses, changeLog, defaultOrder,
                                    packet.FieldDefs);
    return packet;
}
