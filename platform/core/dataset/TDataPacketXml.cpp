// XML data packets, after shared/formats/datapacket.md section 4: <DATAPACKET Version="2.0"> with
// METADATA (FIELDS, PARAMS) and ROWDATA; one ROW per stored row, a null field being an absent attribute.
// Real files have no encoding declaration and write characters above 127 as references; files with
// raw 8-bit text and no declaration are read as windows-1250.
#include "platform/core/dataset/TDataPacket.h"

#include "platform/core/types/AsciiText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// Lets unique_ptr free the parsed document with xmlFreeDoc whether the reader returns or throws.
struct TXmlDocDeleter
{
    void operator()(xmlDoc* d) const noexcept { xmlFreeDoc(d); }
};
using TXmlDocPtr = std::unique_ptr<xmlDoc, TXmlDocDeleter>;

// libxml2 keeps names as UTF-8 xmlChar. The view stays valid only while the document lives.
std::string_view NameOf(const xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}

std::string_view NameOf(const xmlAttr* attr)
{
    return reinterpret_cast<const char*>(attr->name);
}

// The attribute's text; libxml2 keeps it as one text child unless it holds entity references.
std::string AttrValue(const xmlAttr* attr)
{
    // Fast path: a single plain text child already holds the whole value. Otherwise
    // xmlNodeListGetString joins the children and expands entities, and its result must be
    // released with xmlFree.
    if (attr->children && !attr->children->next && attr->children->type == XML_TEXT_NODE)
        return reinterpret_cast<const char*>(attr->children->content);
    xmlChar* text = xmlNodeListGetString(attr->doc, attr->children, 1);
    std::string value = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
}

// The attribute's text without a copy where libxml2 holds it as one text node; otherwise it is joined into
// spare, which the view then refers to.
std::string_view AttrText(const xmlAttr* attr, std::string& spare)
{
    // Uses the same test as AttrValue, so a copy is made only when the value spans several nodes.
    // The returned view is invalidated the next time spare is assigned.
    if (attr->children && !attr->children->next && attr->children->type == XML_TEXT_NODE)
        return reinterpret_cast<const char*>(attr->children->content);
    spare = AttrValue(attr);
    return spare;
}

// Attribute names match case-insensitively in ASCII, and the first match wins.
const xmlAttr* FindAttr(const xmlNode* node, std::string_view name)
{
    for (const xmlAttr* a = node->properties; a; a = a->next)
        if (SameTextAscii(NameOf(a), name))
            return a;
    return nullptr;
}

// A missing attribute and an empty one both yield an empty string, so callers cannot tell the two
// apart.
std::string Attr(const xmlNode* node, std::string_view name)
{
    const xmlAttr* a = FindAttr(node, name);
    return a ? AttrValue(a) : std::string();
}

// Returns the first element child with that name, compared case-insensitively. Text and comment
// nodes are skipped.
const xmlNode* Child(const xmlNode* node, std::string_view name)
{
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && SameTextAscii(NameOf(c), name))
            return c;
    return nullptr;
}

// Every reading error goes through here, so each message names the source.
[[noreturn]] void Reject(const std::string& source, const std::string& what)
{
    throw EDatabaseError("Datový paket " + source + " nelze načíst: " + what);
}

// from_chars rejects a leading '+', so it is stripped first. The whole text must be consumed, so
// "12x" and "+" both fail.
bool ParseInt(std::string_view text, std::int64_t& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan"; isfinite turns them away.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

// Reads exactly count ASCII digits starting at position at. It fails past the end of the text or
// on any other character.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "hh:nn:ss" with optional milliseconds "zzz" right after the seconds.
bool ParseTime(std::string_view text, TDateTime& value)
{
    // Only 8 or 11 characters are accepted: "hh:nn:ss", or "hh:nn:sszzz" with no separator before
    // the milliseconds. Range checks are left to TryEncodeTime.
    int h, n, s, z = 0;
    if (text.size() != 8 && text.size() != 11)
        return false;
    if (!Digits(text, 0, 2, h) || text[2] != ':' || !Digits(text, 3, 2, n) || text[5] != ':' ||
        !Digits(text, 6, 2, s))
        return false;
    if (text.size() == 11 && !Digits(text, 8, 3, z))
        return false;
    return TryEncodeTime(h, n, s, z, value);
}

// "yyyymmdd", optionally followed by "T" and a time.
bool ParseDateTime(std::string_view text, bool allowTime, TDateTime& value)
{
    int y, m, d;
    // The date takes exactly the first 8 characters. Anything after them must be "T" followed by a
    // time, so only texts of 8, 17 or 20 characters can succeed.
    if (text.size() < 8 || !Digits(text, 0, 4, y) || !Digits(text, 4, 2, m) || !Digits(text, 6, 2, d))
        return false;
    TDateTime date = 0;
    if (!TryEncodeDate(y, m, d, date))
        return false;
    if (text.size() == 8) {
        value = date;
        return true;
    }
    TDateTime time = 0;
    // allowTime is false for date fields, so they reject any time part.
    if (!allowTime || text[8] != 'T' || !ParseTime(text.substr(9), time))
        return false;
    // A negative date has the time subtracted instead of added. For example, date -2 with 06:00
    // (time 0.25) gives -2.25.
    value = date < 0 ? date - time : date + time;
    return true;
}

// The standard base64 alphabet. Any other character, including "-" and "_", yields -1.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Whitespace is skipped, and after the first "=" only whitespace and further "=" may follow. Each
// character adds 6 bits, and a byte is emitted whenever 8 bits are pending. Example: "QQ==" gives
// 16 and 16, which is 12 bits and one byte, 65. Leftover bits under 8 are dropped.
bool DecodeBase64(std::string_view text, std::string& bytes)
{
    bytes.clear();
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = Base64Value(c);
        if (v < 0 || padding)
            return false;
        // Older bits shift out of the 32-bit buffer. Only the lowest bits + 8 bits are ever read,
        // so nothing needed is lost.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return true;
}

std::string EncodeBase64(std::string_view bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    // Each full group of three bytes becomes four characters.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[v >> 18];
        text += alphabet[(v >> 12) & 63];
        text += alphabet[(v >> 6) & 63];
        text += alphabet[v & 63];
    }
    // A tail of one or two bytes becomes two or three characters, padded with "=" to four: "ab"
    // gives "YWI=".
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += alphabet[v >> 18];
        text += alphabet[(v >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

// Builds a field definition from a FIELD element. The name is fieldname, or attrname when
// fieldname is empty, and attrname must be present. WIDTH and DECIMALS, when given, must be
// integers within 0..1000000 and 0..64. Compound fields are refused.
TFieldDef MapField(const std::string& source, const xmlNode* node)
{
    const std::string attrName = Attr(node, "attrname");
    const std::string fieldName = Attr(node, "fieldname");
    const std::string type = Attr(node, "fieldtype");
    const std::string subtype = Attr(node, "SUBTYPE");
    const std::string name = fieldName.empty() ? attrName : fieldName;
    if (attrName.empty())
        Reject(source, "pole bez jména (chybí attrname)");
    std::int64_t width = 0, decimals = 0;
    const std::string widthText = Attr(node, "WIDTH"), decimalsText = Attr(node, "DECIMALS");
    if ((!widthText.empty() && (!ParseInt(widthText, width) || width < 0 || width > 1000000)) ||
        (!decimalsText.empty() && (!ParseInt(decimalsText, decimals) || decimals < 0 || decimals > 64)))
        Reject(source, "pole \"" + name + "\" má neplatnou šířku");
    TFieldDef def;
    def.Name = name;
    def.Required = SameTextAscii(Attr(node, "required"), "true");
    if (SameTextAscii(Attr(node, "readonly"), "true"))
        def.Attributes |= faReadonly;
    if (SameTextAscii(Attr(node, "hidden"), "true"))
        def.Attributes |= faHiddenCol;
    if (SameTextAscii(Attr(node, "linkfield"), "true"))
        def.Attributes |= faLink;
    // A FIELD with its own FIELDS child describes a compound field, which a flat row cannot hold.
    if (Child(node, "FIELDS"))
        Reject(source, "pole \"" + name + "\" je složené (struktura, pole nebo vnořená tabulka)");
    struct TName
    {
        const char* Name;
        TFieldType Type;
    };
    static const TName simple[] = {
        {"i1", TFieldType::ftShortint},
        {"i2", TFieldType::ftSmallint},
        {"i4", TFieldType::ftInteger},
        {"i8", TFieldType::ftLargeint},
        {"ui1", TFieldType::ftByte},
        {"ui2", TFieldType::ftWord},
        {"ui4", TFieldType::ftLongWord},
        {"boolean", TFieldType::ftBoolean},
        {"r8", TFieldType::ftFloat},
        {"r4", TFieldType::ftFloat},
        {"r10", TFieldType::ftFloat},
        {"date", TFieldType::ftDate},
        {"time", TFieldType::ftTime},
        {"dateTime", TFieldType::ftDateTime},
        {"SQLdateTime", TFieldType::ftTimeStamp},
        {"fixed", TFieldType::ftBCD},
        {"fixedFMT", TFieldType::ftFMTBcd},
        {"string", TFieldType::ftString},
        {"string.uni", TFieldType::ftWideString},
        {"bin.hex", TFieldType::ftBlob},
    };
    // Type names match case-insensitively, and r4, r8 and r10 all become ftFloat. An unmatched
    // name leaves ftUnknown.
    for (const TName& n : simple)
        if (SameTextAscii(type, n.Name))
            def.DataType = n.Type;
    switch (def.DataType) {
    // Reject never returns, so this case does not fall through to the next one.
    case TFieldType::ftUnknown:
        if (SameTextAscii(type, "nested") || SameTextAscii(type, "struct") || SameTextAscii(type, "array"))
            Reject(source, "pole \"" + name + "\" je složené (struktura, pole nebo vnořená tabulka)");
        Reject(source, "pole \"" + name + "\" má neznámý typ \"" + type + "\"");
    case TFieldType::ftInteger:
        if (SameTextAscii(subtype, "Autoinc"))
            def.DataType = TFieldType::ftAutoInc;
        break;
    case TFieldType::ftFloat:
        if (SameTextAscii(subtype, "Money"))
            def.DataType = TFieldType::ftCurrency;
        break;
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        // Mirrors the binary writer. WIDTH is the precision, capped at 64 and 32 when absent.
        // DECIMALS, capped at the precision, goes into Size.
        def.Precision = width > 0 ? static_cast<int>(std::min<std::int64_t>(width, 64)) : 32;
        def.Size = static_cast<int>(std::min<std::int64_t>(decimals, def.Precision));
        break;
    case TFieldType::ftString:
        if (SameTextAscii(subtype, "Guid"))
            def.DataType = TFieldType::ftGuid;
        else if (SameTextAscii(subtype, "FixedChar"))
            def.DataType = TFieldType::ftFixedChar;
        // Size stays 0 when WIDTH is missing.
        def.Size = static_cast<int>(width);
        break;
    case TFieldType::ftWideString:
        // WIDTH counts bytes of UTF-16, two per character.
        def.Size = static_cast<int>(width / 2);
        break;
    // Known subtypes pick a memo or graphic type. Binary, or no subtype, becomes ftVarBytes of
    // that size when WIDTH is positive, and otherwise stays ftBlob.
    case TFieldType::ftBlob:
        if (SameTextAscii(subtype, "Text"))
            def.DataType = TFieldType::ftMemo;
        else if (SameTextAscii(subtype, "WideText"))
            def.DataType = TFieldType::ftWideMemo;
        else if (SameTextAscii(subtype, "Formatted"))
            def.DataType = TFieldType::ftFmtMemo;
        else if (SameTextAscii(subtype, "Graphics"))
            def.DataType = TFieldType::ftGraphic;
        else if (SameTextAscii(subtype, "TypedBinary"))
            def.DataType = TFieldType::ftTypedBinary;
        else if (width > 0) {
            def.DataType = TFieldType::ftVarBytes;
            def.Size = static_cast<int>(width);
        }
        break;
    default:
        break;
    }
    return def;
}

// Parses one attribute's text into the record's column according to its type. It returns false on
// bad text, and the caller turns that into an error.
bool SetValue(TRecord& record, int index, TFieldType type, std::string_view text)
{
    switch (type) {
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLongWord:
    // All integer types share one 64-bit parse.
    case TFieldType::ftLargeint: {
        std::int64_t value = 0;
        if (!ParseInt(text, value))
            return false;
        record.SetInt(index, value);
        return true;
    }
    case TFieldType::ftBoolean:
        // The comparison is case-insensitive, so the writer's TRUE and FALSE read back.
        if (SameTextAscii(text, "true"))
            record.SetInt(index, 1);
        else if (SameTextAscii(text, "false"))
            record.SetInt(index, 0);
        else
            return false;
        return true;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        double value = 0;
        if (!ParseFloat(text, value))
            return false;
        record.SetFloat(index, value);
        return true;
    }
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    // Date fields take only "yyyymmdd"; date-time and SQL timestamp fields also accept a "T" time.
    case TFieldType::ftTimeStamp: {
        TDateTime value = 0;
        if (!ParseDateTime(text, type != TFieldType::ftDate, value))
            return false;
        record.SetFloat(index, value);
        return true;
    }
    case TFieldType::ftTime: {
        TDateTime value = 0;
        if (!ParseTime(text, value))
            return false;
        record.SetFloat(index, value);
        return true;
    }
    // Binary types arrive as base64 and are stored decoded.
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftTypedBinary:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes: {
        std::string bytes;
        if (!DecodeBase64(text, bytes))
            return false;
        record.SetBytes(index, bytes);
        return true;
    }
    // Text types are stored just as libxml2 delivers them, in UTF-8.
    default:
        record.SetBytes(index, text);
        return true;
    }
}

// Splits text at spaces, tabs and line breaks into unsigned decimal numbers. Empty text gives an
// empty list, and any other token rejects the packet, naming what. Example: "1 0 4 2 0 4" gives
// six numbers.
std::vector<std::uint64_t> Numbers(const std::string& source, const std::string& text, const char* what)
{
    std::vector<std::uint64_t> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            ++i;
        if (i == start)
            break;
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value);
        if (ec != std::errc() || end != text.data() + i)
            Reject(source,
                   std::string("parametr ") + what + " obsahuje \"" + text.substr(start, i - start) + "\"");
        numbers.push_back(value);
    }
    return numbers;
}

} // namespace

// Parses the whole text into a tree, maps FIELDS to definitions and reads PARAMS. It then turns
// each ROW into a record and hands the rows with their statuses to SelectVisibleRows. Failures
// throw EDatabaseError, and no partial packet is returned.
TDataPacket ReadXmlDataPacket(std::string_view bytes, const std::string& sourceName)
{
    // Without an encoding declaration the text should be UTF-8 (characters above 127 as references);
    // raw 8-bit text from a Czech system is windows-1250.
    const std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 200));
    // The declaration is looked for only in the first 200 bytes, and "encoding" must appear before
    // its "?>".
    const std::size_t declEnd = head.find("?>");
    const bool declaresEncoding = head.find("<?xml") != std::string_view::npos &&
                                  declEnd != std::string_view::npos &&
                                  head.substr(0, declEnd).find("encoding") != std::string_view::npos;
    const char* encoding = nullptr;
    // Valid UTF-8 without a declaration is parsed with no forced encoding; any other bytes force
    // windows-1250.
    if (!declaresEncoding && !IsValidUtf8(bytes))
        encoding = "windows-1250";
    // xmlReadMemory takes an int length.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        Reject(sourceName, "soubor je příliš velký");
    // XML_PARSE_NONET keeps libxml2 from loading anything over the network. The other two flags
    // suppress its error and warning reports, since failures are reported through Reject.
    TXmlDocPtr doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc)
        Reject(sourceName, "není to platné XML");
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    // The message differs from Reject: the file is refused as another kind of XML, not as a
    // damaged packet.
    if (!root || !SameTextAscii(NameOf(root), "DATAPACKET"))
        throw EDatabaseError("Soubor " + sourceName + " není datový paket");

    TDataPacket packet;
    packet.Format = TDataPacketFormat::dfXML;
    const std::string encodingName = doc->encoding ? reinterpret_cast<const char*>(doc->encoding) : "";
    // Records whether the source declared UTF-8, so the packet can be written back in the same
    // form.
    packet.XmlUtf8 =
        declaresEncoding && (SameTextAscii(encodingName, "UTF-8") || SameTextAscii(encodingName, "UTF8"));
    const xmlNode* metadata = Child(root, "METADATA");
    const xmlNode* fields = metadata ? Child(metadata, "FIELDS") : nullptr;
    if (!fields)
        Reject(sourceName, "chybí popis polí (METADATA/FIELDS)");
    std::vector<std::string> attrNames;
    // Only FIELD elements count. attrNames runs parallel to FieldDefs, so index i of one matches
    // index i of the other.
    for (const xmlNode* f = fields->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE || !SameTextAscii(NameOf(f), "FIELD"))
            continue;
        packet.FieldDefs.push_back(MapField(sourceName, f));
        attrNames.push_back(Attr(f, "attrname"));
    }
    // The same 16-bit field limit as the binary form.
    if (packet.FieldDefs.size() > 0xFFFF)
        Reject(sourceName, "příliš mnoho polí");

    std::vector<std::uint64_t> changeLog;
    std::vector<int> defaultOrder;
    // metadata is non-null here, since fields was found inside it.
    if (const xmlNode* params = Child(metadata, "PARAMS")) {
        // A delta packet holds changes rather than rows, so it is refused.
        if (FindAttr(params, "DATASET_DELTA"))
            Reject(sourceName, "je to paket změn, ne data");
        if (const xmlAttr* lcid = FindAttr(params, "LCID")) {
            std::int64_t value = 0;
            // An LCID that is not an integer is ignored, leaving packet.Lcid unchanged.
            if (ParseInt(AttrValue(lcid), value))
                packet.Lcid = static_cast<std::int32_t>(value);
        }
        if (const xmlAttr* log = FindAttr(params, "CHANGE_LOG"))
            changeLog = Numbers(sourceName, AttrValue(log), "CHANGE_LOG");
        // DEFAULT_ORDER counts fields from 1. Numbers outside 1..field count are dropped, and the
        // rest are stored 0-based.
        if (const xmlAttr* order = FindAttr(params, "DEFAULT_ORDER"))
            for (std::uint64_t number : Numbers(sourceName, AttrValue(order), "DEFAULT_ORDER"))
                if (number >= 1 && number <= packet.FieldDefs.size())
                    defaultOrder.push_back(static_cast<int>(number - 1));
    }

    std::unordered_map<std::string, int> columnOf;
    // emplace keeps the first of two equal attrnames, so a later duplicate never receives values.
    for (std::size_t i = 0; i < attrNames.size(); ++i)
        columnOf.emplace(attrNames[i], static_cast<int>(i));
    // libxml2 keeps each distinct name once in the document's dictionary: a row's attribute names are then
    // recognised by their address, without comparing text.
    std::unordered_map<const xmlChar*, int> columnAt;
    // Finds the column for a row attribute: exact name first, then a case-insensitive scan, and -1
    // when none matches. Results for dictionary-owned names, misses included, are cached by name
    // address, so repeated ROW attributes skip the string work.
    const auto columnOfName = [&](const xmlAttr* a) {
        // Names the dictionary does not own need not share an address with equal names, so they
        // are looked up every time and never cached.
        const bool interned = doc->dict && xmlDictOwns(doc->dict, a->name) == 1;
        if (interned)
            if (const auto known = columnAt.find(a->name); known != columnAt.end())
                return known->second;
        const std::string name(NameOf(a));
        auto it = columnOf.find(name);
        int column = it == columnOf.end() ? -1 : it->second;
        if (column < 0)
            for (std::size_t i = 0; i < attrNames.size() && column < 0; ++i)
                if (SameTextAscii(attrNames[i], name))
                    column = static_cast<int>(i);
        if (interned)
            columnAt.emplace(a->name, column);
        return column;
    };
    std::string spare;
    const int columnCount = static_cast<int>(packet.FieldDefs.size());
    // As in the binary form: one reused record per row, copied into a buffer of exactly its size.
    TRecord scratch(columnCount, 4096);
    std::vector<TRecord> rows;
    std::vector<unsigned char> statuses;
    if (const xmlNode* rowData = Child(root, "ROWDATA")) {
        for (const xmlNode* r = rowData->children; r; r = r->next) {
            if (r->type != XML_ELEMENT_NODE || !SameTextAscii(NameOf(r), "ROW"))
                continue;
            // One record is cleared and refilled for every ROW, and rows.push_back stores a copy.
            // Values from one row therefore never carry into the next.
            TRecord& record = scratch;
            record.Clear();
            unsigned char status = 0;
            for (const xmlAttr* a = r->properties; a; a = a->next) {
                const int column = columnOfName(a);
                // An attribute that names no field is ignored unless it is RowState, which sets
                // the row's status. A field whose attrname is RowState takes the attribute as a
                // value instead.
                if (column < 0) {
                    if (SameTextAscii(NameOf(a), "RowState")) {
                        std::int64_t value = 0;
                        // rows.size() + 1 is the 1-based number of this ROW, used in messages.
                        if (!ParseInt(AttrValue(a), value) || value < 0 || value > 255)
                            Reject(sourceName,
                                   "řádek " + std::to_string(rows.size() + 1) + " má neplatný RowState");
                        status = static_cast<unsigned char>(value);
                    }
                    continue;
                }
                const std::string_view text = AttrText(a, spare);
                if (!SetValue(record, column, packet.FieldDefs[static_cast<std::size_t>(column)].DataType,
                              text))
                    Reject(sourceName, "hodnota \"" + std::string(text) + "\" pole \"" +
                                           packet.FieldDefs[static_cast<std::size_t>(column)].Name +
                                           "\" v řádku " + std::to_string(rows.size() + 1) + " není platná");
            }
            // statuses stays parallel to rows, one entry per ROW, and holds 0 when the ROW had no
            // RowState.
            rows.push_back(record);
            statuses.push_back(status);
        }
    }
    // The rows, statuses, change log and default order go to SelectVisibleRows, which yields the
    // packet's rows.
    packet.Rows = SelectVisibleRows(std::move(rows), statuses, changeLog, defaultOrder, packet.FieldDefs);
    return packet;
}

// --- Writing ---------------------------------------------------------------------------------------

namespace {

// Characters other than ASCII letters, digits, "_", "-" and "." become "_", as the platform forms
// attrname from a field name; the real name then goes into fieldname. Names made equal this way get a
// number, so that no two fields share an attribute.
std::string XmlName(const std::string& name, const std::vector<std::string>& taken)
{
    // A multi-byte UTF-8 character becomes a single "_": its lead byte fails the tests, and its
    // continuation bytes are skipped. Digits, "-" and "." may not start the name. Example: "Cena
    // Kč" becomes "Cena_K_" and "1st" becomes "_st".
    std::string result;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c & 0xC0) == 0x80)
            continue; // the rest of a character already replaced
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        result += (letter || (other && i > 0)) ? static_cast<char>(c) : '_';
    }
    if (result.empty())
        result = "_";
    // Candidates are compared case-insensitively against earlier attrnames and against RowState,
    // which the reader takes as the row status.
    auto used = [&](const std::string& candidate) {
        for (const auto& t : taken)
            if (SameTextAscii(t, candidate))
                return true;
        return SameTextAscii(candidate, "RowState");
    };
    if (!used(result))
        return result;
    // Suffixes start at 2. A second field that maps to "a_b" becomes "a_b_2", and a third becomes
    // "a_b_3".
    for (int n = 2;; ++n)
        if (!used(result + "_" + std::to_string(n)))
            return result + "_" + std::to_string(n);
}

// Appends text as attribute content. The five markup characters become entities, and CR, LF and
// tab become numeric references so that attribute-value normalization does not turn them into
// spaces. Other control bytes become "?", and bytes from 0x80 up are decoded as UTF-8.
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
                std::size_t len = (c >> 5) == 6 ? 2 : ((c >> 4) == 14 ? 3 : ((c >> 3) == 30 ? 4 : 1));
                if (i + len > text.size())
                    len = 1;
                // A length of 1 means an invalid byte, written as the U+FFFD reference. Only that
                // byte is consumed, so each bad byte yields one reference. Example: C3 A9 starts
                // at 0x03, then (0x03 << 6) | 0x29 = 0xE9, written as &#233; in the plain form.
                std::uint32_t cp = len == 1 ? 0xFFFD : c & (len == 2 ? 0x1F : (len == 3 ? 0x0F : 0x07));
                for (std::size_t k = 1; k < len; ++k) {
                    const unsigned char cc = static_cast<unsigned char>(text[i + k]);
                    if ((cc >> 6) != 2) {
                        cp = 0xFFFD;
                        len = 1;
                        break;
                    }
                    cp = (cp << 6) | (cc & 0x3F);
                }
                // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
                const std::uint32_t shortest = len == 2 ? 0x80 : (len == 3 ? 0x800 : 0x10000);
                if (len > 1 && (cp < shortest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
                    cp = 0xFFFD;
                    len = 1;
                }
                // XML 1.0 has no U+FFFE or U+FFFF, not even as a reference: dropped, as the XML layer does.
                if (cp == 0xFFFE || cp == 0xFFFF) {
                    i += len;
                    continue;
                }
                // U+FFFD here stands for a bad byte whose raw form is not UTF-8, so it always goes
                // out as a reference, even in the UTF-8 form.
                if (utf8 && cp != 0xFFFD)
                    out.append(text.substr(i, len));
                else
                    out += "&#" + std::to_string(cp) + ";";
                i += len;
                continue;
            }
        }
        ++i;
    }
}

// The XML type names, the reverse of MapField's table. Memo, blob and byte types all become
// bin.hex and are told apart by SUBTYPE and WIDTH.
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

// Gives the SUBTYPE that MapField uses to restore the exact type. Types without one map back from
// their XML type alone.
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

// Zero-pads to width digits: Pad(7, 3) gives "007".
std::string Pad(int value, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

std::string DateText(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return Pad(y, 4) + Pad(m, 2) + Pad(d, 2);
}

// There is no separator before the milliseconds, giving 11 characters in all, the form ParseTime
// accepts.
std::string TimeText(TDateTime value)
{
    int h, n, s, z;
    DecodeTime(value, h, n, s, z);
    return Pad(h, 2) + ":" + Pad(n, 2) + ":" + Pad(s, 2) + Pad(z, 3);
}

// Turns a non-null value into its attribute text, in the forms SetValue parses back.
std::string ValueText(const TFieldDef& def, const TRecord& record, int index)
{
    switch (def.DataType) {
    case TFieldType::ftBoolean:
        return record.GetInt(index) ? "TRUE" : "FALSE";
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: {
        // A fixed '.' separator keeps the text independent of the locale; ParseFloat's from_chars
        // accepts only '.'.
        TFormatSettings invariant;
        invariant.DecimalSeparator = '.';
        return FloatToStr(record.GetFloat(index), invariant);
    }
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        char buffer[128];
        // Fixed notation with Size decimals, clamped to 0..64.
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
        // A value exactly at midnight is written as a date alone, which ParseDateTime reads back
        // as a date with no time.
        if (h == 0 && n == 0 && s == 0 && z == 0)
            return DateText(value);
        return DateText(value) + "T" + TimeText(value);
    }
    default:
        break;
    }
    // The remaining types go by storage: integers as decimal text and other floats through
    // FloatToStr with default settings. Text types are written as stored, and everything else as
    // base64.
    switch (StorageKindOf(def.DataType)) {
    case TStorageKind::skInt:
        return std::to_string(record.GetInt(index));
    case TStorageKind::skFloat:
        return FloatToStr(record.GetFloat(index));
    case TStorageKind::skBytes:
        break;
    }
    if (IsTextFieldType(def.DataType))
        return std::string(record.GetBytes(index));
    return EncodeBase64(record.GetBytes(index));
}

} // namespace

// Builds the XML text directly. It writes a declaration, then METADATA with one FIELD per
// definition plus PARAMS, then one ROW per record with an attribute for each non-null field.
std::string WriteXmlDataPacket(const std::vector<TFieldDef>& defs, const std::vector<const TRecord*>& rows,
                               const TDataPacketWriteOptions& options)
{
    std::string out = options.XmlUtf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
                                      : "<?xml version=\"1.0\" standalone=\"yes\"?>  ";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    std::vector<std::string> attrNames;
    for (const TFieldDef& def : defs) {
        // Each name is checked against the ones already made, so attrnames stay distinct, with
        // earlier fields keeping the plain form.
        attrNames.push_back(XmlName(def.Name, attrNames));
        // attrname holds only ASCII letters, digits, "_", "-" and ".", so it goes in without
        // escaping.
        out += "<FIELD attrname=\"" + attrNames.back() + "\"";
        // fieldname is written only when the real name differs from attrname, because MapField
        // falls back to attrname.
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
        // BCD always gets WIDTH, 32 when no precision is set, and gets DECIMALS only when
        // positive.
        if (def.DataType == TFieldType::ftBCD || def.DataType == TFieldType::ftFMTBcd) {
            if (def.Size > 0)
                out += " DECIMALS=\"" + std::to_string(def.Size) + "\"";
            out += " WIDTH=\"" + std::to_string(def.Precision > 0 ? def.Precision : 32) + "\"";
        } else if (def.DataType == TFieldType::ftWideString) {
            // WIDTH counts UTF-16 bytes; MapField halves it back to characters.
            out += " WIDTH=\"" + std::to_string(2 * (def.Size > 0 ? def.Size : 255)) + "\"";
        } else if ((IsTextFieldType(def.DataType) && def.DataType != TFieldType::ftMemo &&
                    def.DataType != TFieldType::ftWideMemo && def.DataType != TFieldType::ftFmtMemo) ||
                   def.DataType == TFieldType::ftVarBytes || def.DataType == TFieldType::ftBytes) {
            // Other text, var-byte and byte fields get WIDTH only for a positive size, and memos
            // get none.
            if (def.Size > 0)
                out += " WIDTH=\"" + std::to_string(def.Size) + "\"";
        }
        out += "/>";
    }
    out += "</FIELDS><PARAMS";
    // PARAMS carries only the LCID; no change log or row status is written.
    if (options.Lcid != 0)
        out += " LCID=\"" + std::to_string(options.Lcid) + "\"";
    out += "/></METADATA><ROWDATA>";
    for (const TRecord* row : rows) {
        out += "<ROW";
        for (std::size_t i = 0; i < defs.size(); ++i) {
            // A null field is left out of its ROW.
            if (row->IsNull(static_cast<int>(i)))
                continue;
            out += " " + attrNames[i] + "=\"";
            AppendEscaped(out, ValueText(defs[i], *row, static_cast<int>(i)), options.XmlUtf8);
            out += "\"";
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}
