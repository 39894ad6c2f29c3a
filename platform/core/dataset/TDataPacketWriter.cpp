// Binary data packets as shared/formats/datapacket.md describes them, written from field definitions and
// rows: plain rows, or every row as inserted with its change log entry.
#include "platform/core/dataset/TDataPacketWriter.h"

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

// Accumulates the packet in Bytes. Each multi-byte writer emits the least significant byte first,
// so U16(0x1234) appends 34 12. A value wider than its slot keeps only its low bytes.
class TWriter
{
public:
    std::string Bytes;
    void U8(std::uint64_t v) { Bytes += static_cast<char>(v & 0xFF); }
    void U16(std::uint64_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint64_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    void U64(std::uint64_t v)
    {
        U32(v);
        U32(v >> 32);
    }
    // Writes the low size bytes of v, little-endian. A signed value cast to uint64 keeps its two's
    // complement, so -1 in a 2-byte slot becomes FF FF.
    void Unsigned(std::uint64_t v, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
            U8(v >> (8 * i));
    }
    // memcpy takes the IEEE bits without aliasing the double. They then go out little-endian like
    // any 64-bit integer.
    void Double(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        U64(bits);
    }
    // Writes a length byte, then the text. Longer text is cut to 255 bytes so that its length fits
    // in one byte.
    void ShortString(std::string_view s)
    {
        const std::string_view cut = s.substr(0, 255);
        U8(cut.size());
        Bytes.append(cut);
    }
    // Overwrites two bytes that were already written, filling a placeholder once its value is
    // known. at + 1 must lie inside Bytes.
    void PatchU16(std::size_t at, std::uint64_t v)
    {
        Bytes[at] = static_cast<char>(v & 0xFF);
        Bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
};

// The binary description of one column. OutColumn fills it, the column header is written from it,
// and WriteValue reads it to encode every value of the column.
struct TOutColumn
{
    // The base type code without flags. WriteValue switches on it.
    int Base = 0;
    // For varying-length columns this is the base plus VaryingFlag, exactly as written in the
    // column header.
    std::uint16_t TypeWord = 0;
    // For fixed columns this is the value's byte size. For varying ones it is the byte count of
    // the length prefix (1, 2 or 4) that precedes each value.
    std::uint16_t SizeWord = 0;
    int Width = -1;   // WIDTH property, -1 for none
    int Decimals = 0; // DECIMALS property when > 0
    // BCD precision in digits; it is 0 for every other type.
    int Precision = 0;
    // Points at a string literal, so no ownership is involved. Null means the column gets no
    // SUBTYPE property.
    const char* Subtype = nullptr;
    std::uint16_t Attributes = 0;
};

// Maps a field definition to its binary column. Required fields add faRequired to the attributes.
// ftUnknown throws, because a column without a type cannot be written.
TOutColumn OutColumn(const TFieldDef& def)
{
    TOutColumn c;
    c.Attributes = static_cast<std::uint16_t>(def.Attributes | (def.Required ? faRequired : 0));
    auto varying = [&](int base, std::uint16_t prefix) {
        c.Base = base;
        c.TypeWord = static_cast<std::uint16_t>(base | VaryingFlag);
        c.SizeWord = prefix;
    };
    auto fixed = [&](int base, std::uint16_t size) {
        c.Base = base;
        c.TypeWord = static_cast<std::uint16_t>(base);
        c.SizeWord = size;
    };
    switch (def.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftGuid: {
        // Width defaults to 255, or to 38 for a Guid. A width up to 254 takes a 1-byte length
        // prefix and anything more takes 2, so the default 255 already needs 2 bytes while 38
        // needs 1.
        const int width = def.Size > 0 ? def.Size : (def.DataType == TFieldType::ftGuid ? 38 : 255);
        varying(dsfldZSTRING, width <= 254 ? 1 : 2);
        c.Width = width;
        if (def.DataType == TFieldType::ftGuid)
            c.Subtype = "Guid";
        else if (def.DataType == TFieldType::ftFixedChar && !(def.Attributes & faFixed))
            c.Subtype = "FixedChar";
        break;
    }
    case TFieldType::ftWideString: {
        // Width counts bytes of UTF-16, two per character. Size 100 gives 200 and a 1-byte prefix;
        // Size 200 gives 400 and a 2-byte prefix.
        const int width = 2 * (def.Size > 0 ? def.Size : 255);
        varying(dsfldUNICODE, width <= 254 ? 1 : 2);
        c.Width = width;
        break;
    }
    case TFieldType::ftShortint:
        fixed(dsfldINT, 1);
        break;
    case TFieldType::ftSmallint:
        fixed(dsfldINT, 2);
        break;
    case TFieldType::ftInteger:
        fixed(dsfldINT, 4);
        break;
    case TFieldType::ftAutoInc:
        fixed(dsfldINT, 4);
        c.Subtype = "Autoinc";
        break;
    case TFieldType::ftLargeint:
        fixed(dsfldINT, 8);
        break;
    case TFieldType::ftByte:
        fixed(dsfldUINT, 1);
        break;
    case TFieldType::ftWord:
        fixed(dsfldUINT, 2);
        break;
    case TFieldType::ftLongWord:
        fixed(dsfldUINT, 4);
        break;
    case TFieldType::ftBoolean:
        // Booleans occupy two bytes, in which WriteValue stores 1 or 0.
        fixed(dsfldBOOL, 2);
        break;
    case TFieldType::ftFloat:
        fixed(dsfldFLOATIEEE, 8);
        break;
    case TFieldType::ftCurrency:
        fixed(dsfldFLOATIEEE, 8);
        c.Subtype = "Money";
        break;
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        // Precision defaults to 32 and is capped at 64. Decimals come from Size and cannot exceed
        // the precision. The byte size is 2 header bytes plus one byte per two digits: precision
        // 32 gives 2 + 16 = 18, and precision 5 gives 2 + 3 = 5.
        c.Precision = def.Precision > 0 ? std::min(def.Precision, 64) : 32;
        c.Decimals = std::clamp(def.Size, 0, c.Precision);
        fixed(def.DataType == TFieldType::ftBCD ? dsfldBCD : dsfldFMTBCD,
              static_cast<std::uint16_t>(2 + (c.Precision + 1) / 2));
        c.Width = c.Precision;
        break;
    }
    case TFieldType::ftDate:
        fixed(dsfldDATE, 4);
        break;
    case TFieldType::ftTime:
        fixed(dsfldTIME, 4);
        break;
    case TFieldType::ftDateTime:
        fixed(dsfldTIMESTAMP, 8);
        break;
    case TFieldType::ftTimeStamp:
        // Six 16-bit date and time parts plus a 32-bit millisecond count, 16 bytes in all, exactly
        // as WriteValue writes them.
        fixed(dsfldSQLTIMESTAMP, 16);
        break;
    case TFieldType::ftMemo:
        varying(dsfldBYTES, 4);
        c.Subtype = "Text";
        break;
    case TFieldType::ftWideMemo:
        varying(dsfldBYTES, 4);
        c.Subtype = "WideText";
        break;
    case TFieldType::ftFmtMemo:
        varying(dsfldBYTES, 4);
        c.Subtype = "Formatted";
        break;
    case TFieldType::ftGraphic:
        varying(dsfldBYTES, 4);
        c.Subtype = "Graphics";
        break;
    case TFieldType::ftTypedBinary:
        varying(dsfldBYTES, 4);
        c.Subtype = "TypedBinary";
        break;
    case TFieldType::ftBlob:
        varying(dsfldBYTES, 4);
        c.Subtype = "Binary";
        break;
    case TFieldType::ftVarBytes:
        // Unlike the blob types this column takes a 2-byte length prefix, so each value holds at
        // most 65535 bytes. Size, when given, becomes the WIDTH property.
        varying(dsfldBYTES, 2);
        c.Subtype = "Binary";
        if (def.Size > 0)
            c.Width = def.Size;
        break;
    case TFieldType::ftBytes:
        // Fixed length, kept between 1 and 65535 so that it fits the 16-bit size word. Each value
        // is padded or cut to this length.
        fixed(dsfldBYTES, static_cast<std::uint16_t>(std::clamp(def.Size, 1, 65535)));
        break;
    case TFieldType::ftUnknown:
        throw EDatabaseError("Pole \"" + def.Name + "\" nemá určený typ a nelze je uložit");
    }
    return c;
}

// A property record: the name, then 2, the property's type code and its 16-bit value.
void WriteWordProperty(TWriter& out, const char* name, int value)
{
    out.ShortString(name);
    out.U16(2);
    out.U16(dsfldUINT);
    out.U16(static_cast<std::uint64_t>(value));
}

void WriteStringProperty(TWriter& out, const char* name, const char* value)
{
    // String properties count a trailing NUL in their length ("Money\0").
    out.ShortString(name);
    out.U16(2);
    out.U16(dsfldZSTRING | VaryingFlag);
    out.U16(std::strlen(value) + 1);
    out.Bytes.append(value);
    out.U8(0);
}

// Prints the value as text with Decimals places and keeps only its digits. It left-pads them to
// Precision and packs two digits per byte, after a precision byte and a sign-and-scale byte.
// Example: precision 5, decimals 2 and -12.3 give "12.30", digits 01230, then bytes 05 82 01 23
// 00.
void WriteBcd(TWriter& out, const TOutColumn& c, double value, const std::string& fieldName)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*f", c.Decimals, std::fabs(value));
    std::string digits;
    for (const char* p = buffer; *p; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    // Digits beyond the precision are leading zeros or the value does not fit.
    while (digits.size() > static_cast<std::size_t>(c.Precision) && digits.front() == '0')
        digits.erase(0, 1);
    if (digits.size() > static_cast<std::size_t>(c.Precision))
        throw EDatabaseError("Hodnota " + std::string(buffer) + " se nevejde do pole \"" + fieldName + "\"");
    digits.insert(0, static_cast<std::size_t>(c.Precision) - digits.size(), '0');
    // A value that rounds to all zeros is written without the sign bit. So -0.001 at two decimals
    // prints as "0.00" and is stored as plain zero.
    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    out.U8(static_cast<std::uint64_t>(c.Precision));
    out.U8((negative ? 0x80u : 0u) | static_cast<unsigned>(c.Decimals));
    // SizeWord - 2 bytes hold 2 × (SizeWord - 2) nibbles. When Precision is odd that is one more
    // than the digits, and the missing last nibble is written as 0.
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.SizeWord) - 2; ++i) {
        const int high = 2 * i < digits.size() ? digits[2 * i] - '0' : 0;
        const int low = 2 * i + 1 < digits.size() ? digits[2 * i + 1] - '0' : 0;
        out.U8(static_cast<std::uint64_t>(high << 4 | low));
    }
}

// ASCII text goes out unchanged; any other text is converted from UTF-8 to the packet's code page.
std::string EncodeText(std::string_view utf8, TCodePage codePage)
{
    return IsAscii(utf8) ? std::string(utf8) : Utf8ToCodePage(utf8, codePage);
}

// Writes a length prefix of prefix bytes, then the value cut to the largest length that prefix can
// hold: 255 for 1, 65535 for 2 and 0xFFFFFFFF for 4.
void WriteVarying(TWriter& out, std::string_view bytes, std::uint16_t prefix)
{
    const std::uint64_t limit = prefix >= 4 ? 0xFFFFFFFFull : ((1ull << (8 * prefix)) - 1);
    const std::string_view cut =
        bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), limit)));
    out.Unsigned(cut.size(), prefix);
    out.Bytes.append(cut);
}

// Encodes one non-null value of column c at the end of out. Callers skip nulls, which only the
// row's bitmap records.
void WriteValue(TWriter& out, const TOutColumn& c, const TFieldDef& def, const TRecord& record, int index,
                TCodePage codePage)
{
    switch (c.Base) {
    case dsfldINT:
    case dsfldUINT:
        out.Unsigned(static_cast<std::uint64_t>(record.GetInt(index)), c.SizeWord);
        return;
    case dsfldBOOL:
        out.U16(record.GetInt(index) ? 1 : 0);
        return;
    case dsfldFLOATIEEE:
        out.Double(record.GetFloat(index));
        return;
    case dsfldBCD:
    case dsfldFMTBCD:
        WriteBcd(out, c, record.GetFloat(index), def.Name);
        return;
    case dsfldDATE: {
        std::int64_t day, ms;
        // From the two parts DateTimeToDay returns, dates keep only the day part and times only
        // the ms part. Timestamps store day × MsPerDay + ms as a double.
        DateTimeToDay(record.GetFloat(index), day, ms);
        out.U32(static_cast<std::uint64_t>(day));
        return;
    }
    case dsfldTIME: {
        std::int64_t day, ms;
        DateTimeToDay(record.GetFloat(index), day, ms);
        out.U32(static_cast<std::uint64_t>(ms));
        return;
    }
    case dsfldTIMESTAMP: {
        std::int64_t day, ms;
        DateTimeToDay(record.GetFloat(index), day, ms);
        out.Double(static_cast<double>(day) * MsPerDay + static_cast<double>(ms));
        return;
    }
    case dsfldSQLTIMESTAMP: {
        int y, m, d, h, n, s, z;
        DecodeDate(record.GetFloat(index), y, m, d);
        DecodeTime(record.GetFloat(index), h, n, s, z);
        for (int part : {y, m, d, h, n, s})
            out.U16(static_cast<std::uint64_t>(part));
        out.U32(static_cast<std::uint64_t>(z));
        return;
    }
    case dsfldZSTRING:
        WriteVarying(out, EncodeText(record.GetBytes(index), codePage), c.SizeWord);
        return;
    case dsfldUNICODE:
        WriteVarying(out, Utf8ToUtf16(record.GetBytes(index), false), c.SizeWord);
        return;
    case dsfldBYTES: {
        std::string bytes;
        // Text memos are converted to the code page and wide memos to UTF-16. Other byte columns
        // go out as stored.
        if (def.DataType == TFieldType::ftMemo || def.DataType == TFieldType::ftFmtMemo)
            bytes = EncodeText(record.GetBytes(index), codePage);
        else if (def.DataType == TFieldType::ftWideMemo)
            bytes = Utf8ToUtf16(record.GetBytes(index), false);
        else
            bytes = std::string(record.GetBytes(index));
        // Among byte columns only ftBytes is fixed. resize pads it with zeros or cuts it to
        // exactly SizeWord bytes.
        if (c.TypeWord & VaryingFlag) {
            WriteVarying(out, bytes, c.SizeWord);
        } else {
            bytes.resize(c.SizeWord, '\0');
            out.Bytes.append(bytes);
        }
        return;
    }
    }
}

} // namespace

// Writes the header, the column descriptors, the packet properties and then the rows. The data
// offset is unknown until the properties are written, so a 16-bit placeholder is reserved and
// patched afterwards.
std::string WriteBinaryDataPacket(const std::vector<TFieldDef>& defs, const std::vector<const TRecord*>& rows,
                                  const TDataPacketWriteOptions& options)
{
    // The field count is written as a 16-bit number.
    if (defs.size() > 0xFFFF)
        throw EDatabaseError("Datová sada má příliš mnoho polí pro datový paket");
    std::vector<TOutColumn> columns;
    columns.reserve(defs.size());
    int version = 1;
    for (const TFieldDef& def : defs) {
        columns.push_back(OutColumn(def));
        // Any column whose base code exceeds 11 raises the packet version from 1 to 2.
        if (columns.back().Base > 11)
            version = 2;
    }
    // Without an LCID, text is written in windows-1250. With one, text uses that locale's code
    // page, and the LCID is stored as a property further down.
    const TCodePage codePage = options.Lcid != 0 ? CodePageOfLcid(options.Lcid) : TCodePage::Windows1250;
    TWriter out;
    out.Bytes.append(reinterpret_cast<const char*>(Signature), 4);
    out.U16(static_cast<std::uint64_t>(version));
    out.U16(0);
    out.U32(HeaderSize);
    out.U16(defs.size());
    out.U32(rows.size());
    out.U32(3);
    const std::size_t dataOffsetAt = out.Bytes.size();
    out.U16(0);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const TOutColumn& c = columns[i];
        // Column names are converted to the code page, and ShortString cuts them to 255 bytes.
        out.ShortString(EncodeText(defs[i].Name, codePage));
        out.U16(c.SizeWord);
        out.U16(c.TypeWord);
        out.U16(c.Attributes);
        // This count must match the properties written just below; otherwise a reader would
        // misparse the rest of the header.
        const int propertyCount = (c.Width >= 0 ? 1 : 0) + (c.Decimals > 0 ? 1 : 0) + (c.Subtype ? 1 : 0);
        out.U16(static_cast<std::uint64_t>(propertyCount));
        if (c.Width >= 0)
            WriteWordProperty(out, "WIDTH", c.Width);
        if (c.Decimals > 0)
            WriteWordProperty(out, "DECIMALS", c.Decimals);
        if (c.Subtype)
            WriteStringProperty(out, "SUBTYPE", c.Subtype);
    }
    // The count of packet-level properties: the change log and the LCID, each only when present.
    out.U16((options.RowsAsInserted ? 1 : 0) + (options.Lcid != 0 ? 1 : 0));
    if (options.RowsAsInserted) {
        out.ShortString("CHANGE_LOG");
        out.U16(4);
        out.U16(dsfldUINT | ArrayFlag);
        // An array property with element size 4 and 3 × rows elements, three numbers per row. The
        // first number counts rows from 1.
        out.U32(3 * rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            out.U32(i + 1);
            out.U32(0);
            out.U32(4);
        }
    }
    if (options.Lcid != 0) {
        out.ShortString("LCID");
        out.U16(4);
        out.U16(dsfldINT);
        out.U32(static_cast<std::uint32_t>(options.Lcid));
    }
    // Fills the placeholder with the offset at which row data starts, now that the header is
    // complete.
    out.PatchU16(dataOffsetAt, out.Bytes.size() & 0xFFFF);

    // Two bits per field, four fields to a byte, and a null field sets the lower bit of its pair.
    // With 5 fields there are 2 bytes, and a null field 2 sets 0x10 in byte 0.
    const std::size_t bitmapBytes = (defs.size() + 3) / 4;
    std::string bitmap;
    for (const TRecord* row : rows) {
        // Each row starts with a status byte. It is 4 when rows are written as inserted, the same
        // value as each change log entry's third number, and 0 otherwise.
        out.U8(options.RowsAsInserted ? 4 : 0);
        bitmap.assign(bitmapBytes, '\0');
        for (std::size_t f = 0; f < defs.size(); ++f)
            if (row->IsNull(static_cast<int>(f)))
                bitmap[f / 4] = static_cast<char>(bitmap[f / 4] | (1 << (2 * (f % 4))));
        out.Bytes.append(bitmap);
        for (std::size_t f = 0; f < defs.size(); ++f)
            if (!row->IsNull(static_cast<int>(f)))
                WriteValue(out, columns[f], defs[f], *row, static_cast<int>(f), codePage);
    }
    return std::move(out.Bytes);
}
