// XML data packets as shared/formats/datapacket.md section 4 shows them, written from field definitions
// and rows: ASCII with character references, or UTF-8 with an encoding declaration.
#include "platform/core/dataset/TDataPacketXmlWriter.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TDataPacketXmlText.h"
#include "platform/core/dataset/TRecord.h"
#include "platform/core/types/AsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace DataPacketXml;

namespace {

// Characters other than ASCII letters, digits, "_", "-" and "." become "_", as the platform forms
// attrname from a field name; the real name then goes into fieldname. Names made equal this way get a
// number, so that no two fields share an attribute.
std::string XmlName(const std::string& name, const std::vector<std::string>& taken)
{
    std::string result;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c & 0xC0) == 0x80)
            continue; // the rest of a character already replaced
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        // Digits, "-" and "." are kept only after the first byte, as an XML name cannot start with
        // them, so "1st" becomes "_st". Each non-ASCII character becomes one "_", e.g. "Größe"
        // becomes "Gr__e".
        result += (letter || (other && i > 0)) ? static_cast<char>(c) : '_';
    }
    if (result.empty())
        result = "_";
    // Names are compared case-insensitively with every earlier attribute name, and "RowState" is
    // reserved as well.
    auto used = [&](const std::string& candidate) {
        for (const auto& t : taken)
            if (SameTextAscii(t, candidate))
                return true;
        return SameTextAscii(candidate, "RowState");
    };
    if (!used(result))
        return result;
    // The first free suffix from 2 upward is used, e.g. a second "Name" becomes "Name_2" and a
    // third "Name_3". The loop ends because taken is finite.
    for (int n = 2;; ++n)
        if (!used(result + "_" + std::to_string(n)))
            return result + "_" + std::to_string(n);
}

// Escapes text for a quoted attribute value. CR, LF and tab are written as character references
// because a parser would otherwise normalize them to spaces inside attribute values.
void AppendEscaped(std::string& out, std::string_view text, bool utf8)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#013;";
            break;
        case '\n':
            out += "&#010;";
            break;
        case '\t':
            out += "&#009;";
            break;
        default:
            if (c < 0x20) {
                out += '?'; // XML 1.0 has no way to hold other control characters
            } else if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                // One UTF-8 sequence: raw in the UTF-8 form, a character reference in the plain form.
                std::size_t len = 0;
                // DecodeUtf8 yields the code point and the length of its sequence, so i skips the
                // whole sequence below.
                const char32_t cp = DecodeUtf8(text.substr(i), len);
                // XML 1.0 has no U+FFFE or U+FFFF, not even as a reference: dropped, as the XML layer does.
                if (cp == 0xFFFE || cp == 0xFFFF) {
                    i += len;
                    continue;
                }
                // U+FFFD is written as a reference in both forms. Other characters stay raw only
                // in the UTF-8 form, e.g. "é" becomes "&#233;" in the plain form.
                if (utf8 && cp != 0xFFFD)
                    out.append(text.substr(i, len));
                else
                    out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
                i += len;
                // continue skips the ++i below, since i has already moved by len.
                continue;
            }
        }
        ++i;
    }
}

// Maps a field type to the fieldtype attribute. Unlisted types, memos and blobs among them, fall
// back to "bin.hex". Types that share a name, such as ftInteger and ftAutoInc, are told apart by
// XmlSubtype.
const char* XmlType(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftGuid:
        return "string";
    case TFieldType::ftWideString:
        return "string.uni";
    case TFieldType::ftShortint:
        return "i1";
    case TFieldType::ftByte:
        return "ui1";
    case TFieldType::ftSmallint:
        return "i2";
    case TFieldType::ftWord:
        return "ui2";
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        return "i4";
    case TFieldType::ftLongWord:
        return "ui4";
    case TFieldType::ftLargeint:
        return "i8";
    case TFieldType::ftBoolean:
        return "boolean";
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
        return "r8";
    case TFieldType::ftBCD:
        return "fixed";
    case TFieldType::ftFMTBcd:
        return "fixedFMT";
    case TFieldType::ftDate:
        return "date";
    case TFieldType::ftTime:
        return "time";
    case TFieldType::ftDateTime:
        return "dateTime";
    case TFieldType::ftTimeStamp:
        return "SQLdateTime";
    default:
        return "bin.hex";
    }
}

// Gives the SUBTYPE attribute, or nullptr when the FIELD element gets none.
const char* XmlSubtype(TFieldType type)
{
    switch (type) {
    case TFieldType::ftFixedChar:
        return "FixedChar";
    case TFieldType::ftGuid:
        return "Guid";
    case TFieldType::ftAutoInc:
        return "Autoinc";
    case TFieldType::ftCurrency:
        return "Money";
    case TFieldType::ftMemo:
        return "Text";
    case TFieldType::ftWideMemo:
        return "WideText";
    case TFieldType::ftFmtMemo:
        return "Formatted";
    case TFieldType::ftGraphic:
        return "Graphics";
    case TFieldType::ftTypedBinary:
        return "TypedBinary";
    case TFieldType::ftBlob:
    case TFieldType::ftVarBytes:
        return "Binary";
    default:
        return nullptr;
    }
}

// Forms the unescaped attribute text of one non-null field. Types with their own text form are
// handled first, and the rest by storage kind.
std::string ValueText(const TFieldDef& def, const TRecord& record, int index)
{
    switch (def.DataType) {
    case TFieldType::ftBoolean:
        return record.GetInt(index) ? "TRUE" : "FALSE";
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: {
        // Only DecimalSeparator is set, so decimals are written with "." regardless of the
        // separator configured elsewhere.
        TFormatSettings invariant;
        invariant.DecimalSeparator = '.';
        return FloatToStr(record.GetFloat(index), invariant);
    }
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        char buffer[128];
        // Size is the number of decimals, clamped to 0..64, e.g. Size 2 and 3.14159 give "3.14".
        std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(def.Size, 0, 64), record.GetFloat(index));
        return buffer;
    }
    case TFieldType::ftDate:
        return DateText(record.GetFloat(index));
    case TFieldType::ftTime:
        return TimeText(record.GetFloat(index));
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        const TDateTime value = record.GetFloat(index);
        int h, n, s, z;
        DecodeTime(value, h, n, s, z);
        // A value at midnight is written as the date alone. Any other value is written as
        // "yyyymmddThh:nn:sszzz", the form ParseDateTime reads with allowTime.
        if (h == 0 && n == 0 && s == 0 && z == 0)
            return DateText(value);
        return DateText(value) + "T" + TimeText(value);
    }
    default:
        break;
    }
    switch (StorageKindOf(def.DataType)) {
    case TStorageKind::skInt:
        return std::to_string(record.GetInt(index));
    case TStorageKind::skFloat:
        return FloatToStr(record.GetFloat(index));
    case TStorageKind::skBytes:
        break;
    }
    // Text types are written as their bytes and escaped later by AppendEscaped; all other byte
    // data becomes Base64.
    if (IsTextFieldType(def.DataType))
        return std::string(record.GetBytes(index));
    return EncodeBase64(record.GetBytes(index));
}

} // namespace

// Builds the whole packet in one string: the XML declaration, one FIELD per definition, PARAMS,
// then one ROW per record. Record fields are read by the index of their definition in defs, so
// each record must hold them in defs order.
std::string WriteXmlDataPacket(const std::vector<TFieldDef>& defs, const std::vector<const TRecord*>& rows,
                               const TDataPacketWriteOptions& options)
{
    std::string out = options.XmlUtf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
                                      : "<?xml version=\"1.0\" standalone=\"yes\"?>  ";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    // attrNames follows defs by index, so each ROW attribute reuses the name chosen for its FIELD.
    // XmlName also sees all earlier names, which keeps the names distinct.
    std::vector<std::string> attrNames;
    for (const TFieldDef& def : defs) {
        attrNames.push_back(XmlName(def.Name, attrNames));
        out += "<FIELD attrname=\"" + attrNames.back() + "\"";
        // fieldname is written only when the attribute name differs from the field name, e.g. for
        // "Name_2" or "Gr__e".
        if (attrNames.back() != def.Name) {
            out += " fieldname=\"";
            AppendEscaped(out, def.Name, options.XmlUtf8);
            out += "\"";
        }
        out += std::string(" fieldtype=\"") + XmlType(def.DataType) + "\"";
        if (def.Attributes & faReadonly)
            out += " readonly=\"true\"";
        if (def.Required)
            out += " required=\"true\"";
        if (def.Attributes & faHiddenCol)
            out += " hidden=\"true\"";
        if (def.Attributes & faLink)
            out += " linkfield=\"true\"";
        if (const char* subtype = XmlSubtype(def.DataType))
            out += std::string(" SUBTYPE=\"") + subtype + "\"";
        // BCD types get DECIMALS only for a positive Size. Their WIDTH comes from Precision, or is
        // 32 when Precision is not positive.
        if (def.DataType == TFieldType::ftBCD || def.DataType == TFieldType::ftFMTBcd) {
            if (def.Size > 0)
                out += " DECIMALS=\"" + std::to_string(def.Size) + "\"";
            out += " WIDTH=\"" + std::to_string(def.Precision > 0 ? def.Precision : 32) + "\"";
        } else if (def.DataType == TFieldType::ftWideString) {
            // Wide strings declare twice their character count as WIDTH, with 255 characters when
            // Size is unset, giving 510.
            out += " WIDTH=\"" + std::to_string(2 * (def.Size > 0 ? def.Size : 255)) + "\"";
        } else if ((IsTextFieldType(def.DataType) && def.DataType != TFieldType::ftMemo &&
                    def.DataType != TFieldType::ftWideMemo && def.DataType != TFieldType::ftFmtMemo) ||
                   def.DataType == TFieldType::ftVarBytes || def.DataType == TFieldType::ftBytes) {
            // Other non-memo text types and byte types get WIDTH only for a positive Size; memo
            // types get none.
            if (def.Size > 0)
                out += " WIDTH=\"" + std::to_string(def.Size) + "\"";
        }
        out += "/>";
    }
    out += "</FIELDS><PARAMS";
    // LCID is written only when it is nonzero.
    if (options.Lcid != 0)
        out += " LCID=\"" + std::to_string(options.Lcid) + "\"";
    out += "/></METADATA><ROWDATA>";
    for (const TRecord* row : rows) {
        out += "<ROW";
        for (std::size_t i = 0; i < defs.size(); ++i) {
            // A null field is left out of the ROW, so a missing attribute stands for null.
            if (row->IsNull(static_cast<int>(i)))
                continue;
            out += " " + attrNames[i] + "=\"";
            // Values are escaped with the same UTF-8 choice as the declaration written at the
            // start.
            AppendEscaped(out, ValueText(defs[i], *row, static_cast<int>(i)), options.XmlUtf8);
            out += "\"";
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}
