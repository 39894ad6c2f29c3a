// XML data packets, after shared/formats/datapacket.md section 4: <DATAPACKET Version="2.0"> with
// METADATA (FIELDS, PARAMS) and ROWDATA; one ROW per stored row, a null field being an absent attribute.
// Real files have no encoding declaration and write characters above 127 as references; files with
// raw 8-bit text and no declaration are read as windows-1250.
#include "platform/core/dataset/TDataPacketXmlReader.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TDataPacket.h"
#include "platform/core/dataset/TDataPacketXmlText.h"
#include "platform/core/types/AsciiText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace DataPacketXml;

namespace {

// A FIELD element's attributes as read, mapped to a definition when the element ends (a FIELDS child
// makes it composite, which is only known then).
struct TFieldElement
{
    // Attributes are kept in document order with their names as written. Lookups compare names
    // case-insensitively in ASCII, so if two names differ only in case, the first one wins.
    std::vector<std::pair<std::string, std::string>> Attributes;
    // StartElement sets this when a FIELDS element is nested inside this FIELD. MapField refuses
    // the field once it sees it set.
    bool HasFields = false;

    // Searches linearly and returns the first matching attribute's value, or an empty string when
    // there is none. Every caller therefore treats an absent attribute and an empty one alike.
    std::string Attr(std::string_view name) const
    {
        for (const auto& [n, v] : Attributes)
            if (SameTextAscii(n, name))
                return v;
        return {};
    }
};

// Every refusal in the reader goes through here, so each message carries the source name and the
// same prefix. Because it is noreturn, it can end a branch, as in the ftUnknown case of MapField.
[[noreturn]] void Reject(const std::string& source, const std::string& what)
{
    throw EDatabaseError("Datový paket " + source + " nelze načíst: " + what);
}

// Builds one definition from a finished FIELD element in a fixed order: the name and numeric
// attributes are checked, then the flags are set, then the type is picked from fieldtype and
// refined by SUBTYPE. Example: fieldtype="string" SUBTYPE="Guid" WIDTH="38" gives ftGuid with Size
// 38.
TFieldDef MapField(const std::string& source, const TFieldElement& node)
{
    const std::string attrName = node.Attr("attrname");
    const std::string fieldName = node.Attr("fieldname");
    const std::string type = node.Attr("fieldtype");
    const std::string subtype = node.Attr("SUBTYPE");
    // fieldname, when given, becomes the definition's name. attrname is still required, because
    // rows name their values by it.
    const std::string name = fieldName.empty() ? attrName : fieldName;
    if (attrName.empty())
        Reject(source, "pole bez jména (chybí attrname)");
    std::int64_t width = 0, decimals = 0;
    const std::string widthText = node.Attr("WIDTH"), decimalsText = node.Attr("DECIMALS");
    // Empty text leaves width or decimals at zero. Any other text must parse and stay within
    // bounds, so WIDTH="-1" or DECIMALS="65" is refused. Both cases give the same message.
    if ((!widthText.empty() && (!ParseInt(widthText, width) || width < 0 || width > 1000000)) ||
        (!decimalsText.empty() && (!ParseInt(decimalsText, decimals) || decimals < 0 || decimals > 64)))
        Reject(source, "pole \"" + name + "\" má neplatnou šířku");
    TFieldDef def;
    def.Name = name;
    // Only the word true, in any ASCII case, sets a flag. Values such as "1" or "yes" leave it
    // clear.
    def.Required = SameTextAscii(node.Attr("required"), "true");
    if (SameTextAscii(node.Attr("readonly"), "true"))
        def.Attributes |= faReadonly;
    if (SameTextAscii(node.Attr("hidden"), "true"))
        def.Attributes |= faHiddenCol;
    if (SameTextAscii(node.Attr("linkfield"), "true"))
        def.Attributes |= faLink;
    // This check comes before the type lookup, so a field with a nested FIELDS is refused as
    // composite whatever its fieldtype says.
    if (node.HasFields)
        Reject(source, "pole \"" + name + "\" je složené (struktura, pole nebo vnořená tabulka)");
    struct TName
    {
        const char* Name;
        TFieldType Type;
    };
    // Names are matched case-insensitively. All three float widths become ftFloat, so r4 and r10
    // values are held as doubles.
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
    // The loop has no break, so a later match would override an earlier one. The names here are
    // distinct, so at most one entry matches.
    for (const TName& n : simple)
        if (SameTextAscii(type, n.Name))
            def.DataType = n.Type;
    switch (def.DataType) {
    case TFieldType::ftUnknown:
        // The composite type names get the composite message rather than the unknown-type one.
        // Either way the read ends, since Reject does not return.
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
        // Precision is WIDTH capped at 64, or 32 when WIDTH is absent or zero. Size is DECIMALS
        // capped at that precision. Example: WIDTH="10" DECIMALS="12" gives Precision 10 and Size
        // 10.
        def.Precision = width > 0 ? static_cast<int>(std::min<std::int64_t>(width, 64)) : 32;
        def.Size = static_cast<int>(std::min<std::int64_t>(decimals, def.Precision));
        break;
    case TFieldType::ftString:
        if (SameTextAscii(subtype, "Guid"))
            def.DataType = TFieldType::ftGuid;
        else if (SameTextAscii(subtype, "FixedChar"))
            def.DataType = TFieldType::ftFixedChar;
        // WIDTH was bounded to 1000000 above, so the cast to int cannot overflow. The same bound
        // covers the wide-string halving, where WIDTH="40" gives Size 20.
        def.Size = static_cast<int>(width);
        break;
    case TFieldType::ftWideString:
        // WIDTH counts bytes of UTF-16, two per character.
        def.Size = static_cast<int>(width / 2);
        break;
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
            // With no known subtype, a positive WIDTH turns the blob into a variable-length byte
            // field of that size. With WIDTH absent or zero the field stays ftBlob.
            def.DataType = TFieldType::ftVarBytes;
            def.Size = static_cast<int>(width);
        }
        break;
    default:
        break;
    }
    return def;
}

// The numbers an integer field's type holds, with the type's XML name. The binary form stores each in its
// width, so a wider number read from XML would print as read and be cut or refused when saved.
struct TIntegerRange
{
    // Min and Max are both inclusive. UINT32_MAX fits in the signed 64-bit fields.
    std::int64_t Min;
    std::int64_t Max;
    const char* Name;
};

// Any type that is not a narrower integer gets the full int64 range, labelled i8, which is the
// range ftLargeint needs. Only integer types reach this from SetValue and Row.
TIntegerRange IntegerRange(TFieldType type)
{
    switch (type) {
    case TFieldType::ftShortint:
        return {INT8_MIN, INT8_MAX, "i1"};
    case TFieldType::ftByte:
        return {0, UINT8_MAX, "ui1"};
    case TFieldType::ftSmallint:
        return {INT16_MIN, INT16_MAX, "i2"};
    case TFieldType::ftWord:
        return {0, UINT16_MAX, "ui2"};
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        return {INT32_MIN, INT32_MAX, "i4"};
    case TFieldType::ftLongWord:
        return {0, UINT32_MAX, "ui4"};
    default:
        return {INT64_MIN, INT64_MAX, "i8"};
    }
}

// Row turns Invalid and OutOfRange into different messages. Stored means the column of the current
// row was written.
enum class TValueResult
{
    Stored,
    Invalid,
    OutOfRange,
};

// Parses one attribute's text according to the field's type and writes it into the record's last
// row at column index. Every branch that does not return Stored returns before writing anything.
TValueResult SetValue(TRowBlock& record, int index, TFieldType type, std::string_view text)
{
    constexpr TValueResult Stored = TValueResult::Stored;
    constexpr TValueResult Invalid = TValueResult::Invalid;
    switch (type) {
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLongWord:
    case TFieldType::ftLargeint: {
        std::string_view digits = text;
        // The plus sign is dropped here because std::from_chars accepts only a minus sign.
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole text must be consumed, so "" or "12abc" is Invalid. On result_out_of_range,
        // from_chars still moves end past the digits, so such text reaches the range check below.
        // Example: "300" for ui1 is OutOfRange, and so is a 20-digit number for i8.
        if (digits.empty() || end != digits.data() + digits.size())
            return Invalid;
        const TIntegerRange range = IntegerRange(type);
        if (ec == std::errc::result_out_of_range || value < range.Min || value > range.Max)
            return TValueResult::OutOfRange;
        if (ec != std::errc())
            return Invalid;
        record.SetInt(index, value);
        return Stored;
    }
    case TFieldType::ftBoolean:
        // Only the words true and false, in any ASCII case, are accepted and stored as 1 or 0. The
        // texts "1" and "0" are Invalid.
        if (SameTextAscii(text, "true"))
            record.SetInt(index, 1);
        else if (SameTextAscii(text, "false"))
            record.SetInt(index, 0);
        else
            return Invalid;
        return Stored;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        double value = 0;
        // Currency and BCD values are also stored as doubles, so digits beyond a double's
        // precision are not kept.
        if (!ParseFloat(text, value))
            return Invalid;
        record.SetFloat(index, value);
        return Stored;
    }
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        TDateTime value = 0;
        // The flag is true for dateTime and SQLdateTime and false for date, so only the first two
        // ask ParseDateTime for a time part.
        if (!ParseDateTime(text, type != TFieldType::ftDate, value))
            return Invalid;
        record.SetFloat(index, value);
        return Stored;
    }
    case TFieldType::ftTime: {
        TDateTime value = 0;
        if (!ParseTime(text, value))
            return Invalid;
        record.SetFloat(index, value);
        return Stored;
    }
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftTypedBinary:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes: {
        std::string bytes;
        // Binary values are read from the text as base64 whatever their fieldtype name says. Text
        // that does not decode is Invalid.
        if (!DecodeBase64(text, bytes))
            return Invalid;
        record.SetBytes(index, bytes);
        return Stored;
    }
    default:
        // Every other type, such as strings, wide strings, memos and GUIDs, is stored as the
        // attribute text unchanged, which libxml2 delivers as UTF-8.
        record.SetBytes(index, text);
        return Stored;
    }
}

// Splits text on spaces, tabs, CR and LF and parses each token as an unsigned decimal. Any token
// that is not wholly digits ends the read with a message naming the parameter and the token.
// Example: " 1 2\n3 " gives {1,2,3}, "1,2" or "-1" is refused, and blank text gives an empty list.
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
        // This is reached only after trailing whitespace at the end of the text, since any other
        // character always extends the token.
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

// One SAX2 pass: rows are filled as their start tags arrive, no tree is built. The callbacks run inside
// libxml2, so a fault is kept and raised once the parser has stopped: an exception must not cross its C
// frames.
class TXmlPacketReader
{
public:
    // FSource keeps a reference, so the name must outlive the reader. ReadXmlDataPacket satisfies
    // this by reading in one expression while sourceName lives.
    explicit TXmlPacketReader(const std::string& sourceName) : FSource(sourceName) {}

    // Meant to be called once per reader: it fills the reader's state and moves FPacket out.
    TDataPacket Read(std::string_view bytes, const char* encoding);

private:
    // Records what each open element is, one entry per element on FPlaces. Unrecognised elements,
    // and repeats of the single-use ones, become Other, so their whole subtree is ignored.
    enum class TPlace : std::uint8_t
    {
        Other,
        Root,
        Metadata,
        Fields,
        Field,
        Params,
        RowData,
        Row,
    };

    // The callbacks find the reader through the context's _private pointer, which Read sets before
    // parsing starts.
    static TXmlPacketReader& Of(void* ctx)
    {
        return *static_cast<TXmlPacketReader*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
    }
    static void OnStartElement(void* ctx, const xmlChar* localName, const xmlChar*, const xmlChar*, int,
                               const xmlChar**, int attributeCount, int, const xmlChar** attributes);
    static void OnEndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*);
    static void OnDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*);
    static void OnError(void* ctx, xmlErrorPtr error);

    void StartElement(std::string_view name, int attributeCount, const xmlChar** attributes);
    void EndElement();
    void Params(int attributeCount, const xmlChar** attributes);
    void Row(int attributeCount, const xmlChar** attributes);
    int ColumnOf(const xmlChar* name);
    void Fail(std::exception_ptr error);

    const std::string& FSource;
    xmlParserCtxtPtr FContext = nullptr;
    // Holds the first fault raised in a callback. Once it is set, the callbacks do nothing more,
    // and Read rethrows it after the parser returns.
    std::exception_ptr FError;
    int FFirstErrorCode = 0; // of the first fatal error
    // Holds str1 of the first fatal error. Read uses it to name an undefined entity.
    std::string FFirstErrorName;

    // A stack with one TPlace per open element. After a complete document it is empty again.
    std::vector<TPlace> FPlaces;
    // The Seen flags let only the first METADATA, FIELDS, PARAMS and ROWDATA count. FFieldsDone is
    // set when FIELDS ends, and any row that comes before that is refused.
    bool FMetadataSeen = false, FFieldsSeen = false, FFieldsDone = false, FParamsSeen = false,
         FRowDataSeen = false;
    // The FIELD element being read. It is reset at each FIELD start and mapped when the element
    // ends.
    TFieldElement FField;
    TDataPacket FPacket;
    // The attrname of each field in column order, matching FPacket.FieldDefs index for index.
    std::vector<std::string> FAttrNames;
    // Maps each exact attrname to its column. emplace keeps the first column when two fields share
    // a name.
    std::unordered_map<std::string, int> FColumnOfName;
    // Each distinct name is kept once in the parser's dictionary, so a row's attribute names are
    // recognised by their address, without comparing text.
    std::vector<std::pair<const xmlChar*, int>> FColumnAt;
    // CHANGE_LOG and DEFAULT_ORDER numbers as read from PARAMS. They are applied only in Read,
    // after every row is in.
    std::vector<std::uint64_t> FChangeLog;
    std::vector<std::uint64_t> FDefaultOrder;
    // Created when FIELDS ends, sized by the field count. At the end it is moved into the packet's
    // rows.
    std::unique_ptr<TRowBlock> FRows;
    std::size_t FBytes = 0; // of the whole packet: room for the rows' texts is reserved from it
    // One RowState per row in row order, 0 when a row has none, kept alongside FRows.
    std::vector<unsigned char> FStatuses;
};

// libxml2 passes names as NUL-terminated UTF-8, so the view ends at the first NUL.
std::string_view Text(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
}

// A SAX2 attribute is five pointers: local name, prefix, URI, value and the end of the value.
std::string_view AttrName(const xmlChar** attributes, int i)
{
    return Text(attributes[5 * i]);
}

std::string_view AttrValue(const xmlChar** attributes, int i)
{
    // Values in the SAX2 array are not NUL-terminated, so the length comes from the end pointer.
    const auto* value = reinterpret_cast<const char*>(attributes[5 * i + 3]);
    const auto* end = reinterpret_cast<const char*>(attributes[5 * i + 4]);
    return {value, static_cast<std::size_t>(end - value)};
}

// Adapts libxml2's startElementNs. Only the local name, the attribute count and the attribute
// array are used, so prefixes and namespaces play no part in matching. After a fault, every later
// event returns at once.
void TXmlPacketReader::OnStartElement(void* ctx, const xmlChar* localName, const xmlChar*, const xmlChar*,
                                      int, const xmlChar**, int attributeCount, int,
                                      const xmlChar** attributes)
{
    TXmlPacketReader& reader = Of(ctx);
    if (reader.FError)
        return;
    try {
        reader.StartElement(Text(localName), attributeCount, attributes);
    } catch (...) {
        reader.Fail(std::current_exception());
    }
}

// Uses the same pattern as the start callback. The names are unused, because FPlaces already says
// what is closing.
void TXmlPacketReader::OnEndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    TXmlPacketReader& reader = Of(ctx);
    if (reader.FError)
        return;
    try {
        reader.EndElement();
    } catch (...) {
        reader.Fail(std::current_exception());
    }
}

// A document type may declare entities, whose expansion is where hostile packets hide; a data packet has
// none, so any DOCTYPE ends the read before its declarations are parsed or its external part is looked at.
void TXmlPacketReader::OnDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    TXmlPacketReader& reader = Of(ctx);
    if (!reader.FError)
        reader.Fail(std::make_exception_ptr(EDatabaseError(
            "Soubor " + reader.FSource + " není datový paket: obsahuje deklaraci typu dokumentu (DOCTYPE)")));
}

// Warnings and non-fatal errors are ignored, and only the first fatal error is recorded. Read
// consults it only when the document turns out not well-formed.
void TXmlPacketReader::OnError(void* ctx, xmlErrorPtr error)
{
    if (!ctx || !error || error->level != XML_ERR_FATAL)
        return;
    TXmlPacketReader& reader = Of(ctx);
    if (reader.FFirstErrorCode != 0)
        return;
    reader.FFirstErrorCode = error->code;
    if (error->str1)
        reader.FFirstErrorName = error->str1;
}

// The error is stored rather than thrown, and the parser is stopped so it makes no further
// progress. Read rethrows the error after xmlCtxtReadMemory returns.
void TXmlPacketReader::Fail(std::exception_ptr error)
{
    FError = std::move(error);
    xmlStopParser(FContext);
}

// Works out the new element's TPlace from its parent's and pushes it. PARAMS and ROW attributes
// are read at once, while FIELD attributes are saved for EndElement.
void TXmlPacketReader::StartElement(std::string_view name, int attributeCount, const xmlChar** attributes)
{
    TPlace place = TPlace::Other;
    const TPlace parent = FPlaces.empty() ? TPlace::Other : FPlaces.back();
    if (FPlaces.empty()) {
        // The root must be DATAPACKET in any ASCII case. Any other root ends the read through
        // Fail.
        if (!SameTextAscii(name, "DATAPACKET"))
            throw EDatabaseError("Soubor " + FSource + " není datový paket");
        place = TPlace::Root;
    } else if (parent == TPlace::Root) {
        // Like the first child of that name in a tree: later duplicates are ignored.
        if (!FMetadataSeen && SameTextAscii(name, "METADATA")) {
            FMetadataSeen = true;
            place = TPlace::Metadata;
        } else if (!FRowDataSeen && SameTextAscii(name, "ROWDATA")) {
            FRowDataSeen = true;
            place = TPlace::RowData;
        }
    } else if (parent == TPlace::Metadata) {
        if (!FFieldsSeen && SameTextAscii(name, "FIELDS")) {
            FFieldsSeen = true;
            place = TPlace::Fields;
        } else if (!FParamsSeen && SameTextAscii(name, "PARAMS")) {
            FParamsSeen = true;
            place = TPlace::Params;
            Params(attributeCount, attributes);
        }
    } else if (parent == TPlace::Fields) {
        if (SameTextAscii(name, "FIELD")) {
            place = TPlace::Field;
            FField = {};
            for (int i = 0; i < attributeCount; ++i)
                FField.Attributes.emplace_back(AttrName(attributes, i), AttrValue(attributes, i));
        }
    } else if (parent == TPlace::Field) {
        // Only the flag is set and the place stays Other, so the nested list is never read.
        // MapField refuses the field when it ends.
        if (SameTextAscii(name, "FIELDS"))
            FField.HasFields = true;
    } else if (parent == TPlace::RowData) {
        if (SameTextAscii(name, "ROW")) {
            place = TPlace::Row;
            Row(attributeCount, attributes);
        }
    }
    // Every element is pushed, Other included, so each end event pops its own entry.
    FPlaces.push_back(place);
}

// Pops the closing element's place. A FIELD that ends is mapped to a definition. When FIELDS ends,
// the name map and the row block are built, which ROW handling needs.
void TXmlPacketReader::EndElement()
{
    const TPlace place = FPlaces.empty() ? TPlace::Other : FPlaces.back();
    if (!FPlaces.empty())
        FPlaces.pop_back();
    if (place == TPlace::Field) {
        FPacket.FieldDefs.push_back(MapField(FSource, FField));
        FAttrNames.push_back(FField.Attr("attrname"));
    } else if (place == TPlace::Fields) {
        // Column numbers must fit in 16 bits, so 65535 fields is the most a packet can have.
        if (FPacket.FieldDefs.size() > 0xFFFF)
            Reject(FSource, "příliš mnoho polí");
        for (std::size_t i = 0; i < FAttrNames.size(); ++i)
            FColumnOfName.emplace(FAttrNames[i], static_cast<int>(i));
        // A quarter of the packet's byte size is reserved for row text. Example: a 1000000-byte
        // file reserves 250000.
        FRows = std::make_unique<TRowBlock>(static_cast<int>(FPacket.FieldDefs.size()), 0, FBytes / 4);
        FFieldsDone = true;
    }
}

// Reads PARAMS attributes by case-insensitive name. A DATASET_DELTA attribute with any value marks
// a change packet and is refused. An LCID that does not parse is ignored, and one that parses is
// cut to 32 bits.
void TXmlPacketReader::Params(int attributeCount, const xmlChar** attributes)
{
    const auto find = [&](std::string_view name) -> std::optional<std::string_view> {
        for (int i = 0; i < attributeCount; ++i)
            if (SameTextAscii(AttrName(attributes, i), name))
                return AttrValue(attributes, i);
        return std::nullopt;
    };
    if (find("DATASET_DELTA"))
        Reject(FSource, "je to paket změn, ne data");
    if (const auto lcid = find("LCID")) {
        std::int64_t value = 0;
        if (ParseInt(*lcid, value))
            FPacket.Lcid = static_cast<std::int32_t>(value);
    }
    if (const auto log = find("CHANGE_LOG"))
        FChangeLog = Numbers(FSource, std::string(*log), "CHANGE_LOG");
    if (const auto order = find("DEFAULT_ORDER"))
        FDefaultOrder = Numbers(FSource, std::string(*order), "DEFAULT_ORDER");
}

// Finds a row attribute's column, or -1. It tries the pointer cache first, then an exact name
// lookup, then a case-insensitive scan. A -1 result is cached as well, so RowState on later rows
// is found by its address.
int TXmlPacketReader::ColumnOf(const xmlChar* name)
{
    for (const auto& [at, column] : FColumnAt)
        if (at == name)
            return column;
    const std::string text(Text(name));
    const auto it = FColumnOfName.find(text);
    int column = it == FColumnOfName.end() ? -1 : it->second;
    if (column < 0)
        for (std::size_t i = 0; i < FAttrNames.size() && column < 0; ++i)
            if (SameTextAscii(FAttrNames[i], text))
                column = static_cast<int>(i);
    // Names are few (the columns and RowState); a hostile file with endless distinct ones is not cached.
    if (FColumnAt.size() < 4 * FAttrNames.size() + 16)
        FColumnAt.emplace_back(name, column);
    return column;
}

// Appends one row and fills it from the ROW attributes. Fields with no attribute are left unset,
// and unknown attributes other than RowState are skipped. The first bad value ends the read; after
// AddRow, RowCount gives this row's 1-based number for the message.
void TXmlPacketReader::Row(int attributeCount, const xmlChar** attributes)
{
    // This catches ROWDATA that comes before FIELDS has ended, or a packet with no FIELDS. A
    // ROWDATA without rows is caught in Read instead.
    if (!FFieldsDone)
        Reject(FSource, "chybí popis polí (METADATA/FIELDS)");
    TRowBlock& record = *FRows;
    record.AddRow();
    unsigned char status = 0;
    for (int i = 0; i < attributeCount; ++i) {
        // The raw name pointer is passed, not a copy, so ColumnOf can compare dictionary
        // addresses.
        const int column = ColumnOf(attributes[5 * i]);
        const std::string_view text = AttrValue(attributes, i);
        if (column < 0) {
            if (SameTextAscii(AttrName(attributes, i), "RowState")) {
                std::int64_t value = 0;
                // RowState must be 0 to 255. If it appears twice, the last value wins.
                if (!ParseInt(text, value) || value < 0 || value > 255)
                    Reject(FSource, "řádek " + std::to_string(FRows->RowCount()) + " má neplatný RowState");
                status = static_cast<unsigned char>(value);
            }
            continue;
        }
        const TFieldDef& def = FPacket.FieldDefs[static_cast<std::size_t>(column)];
        const TValueResult result = SetValue(record, column, def.DataType, text);
        if (result == TValueResult::Stored)
            continue;
        const std::string where = "hodnota \"" + std::string(text) + "\" pole \"" + def.Name + "\" v řádku " +
                                  std::to_string(FRows->RowCount());
        if (result == TValueResult::Invalid)
            Reject(FSource, where + " není platná");
        // Only integer types return OutOfRange, so this range is the one SetValue checked.
        // Example: "300" in a ui1 field reports ui1 (0 až 255).
        const TIntegerRange range = IntegerRange(def.DataType);
        Reject(FSource, where + " je mimo rozsah typu " + range.Name + " (" + std::to_string(range.Min) +
                            " až " + std::to_string(range.Max) + ")");
    }
    // Pushed once per row after all its values, so statuses stay aligned with the rows.
    FStatuses.push_back(status);
}

// Parses the whole buffer with SAX2 callbacks only, then checks the outcome in order. A callback
// fault comes first, then bad XML or unclosed elements, then missing FIELDS. Last, the rows are
// handed to SelectVisibleRows.
TDataPacket TXmlPacketReader::Read(std::string_view bytes, const char* encoding)
{
    // Set before parsing because the end of FIELDS sizes the row block from it.
    FBytes = bytes.size();
    xmlInitParser();
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = OnStartElement;
    sax.endElementNs = OnEndElement;
    sax.internalSubset = OnDoctype;
    sax.serror = OnError;
    // No getEntity, externalSubset or entityDecl: only the five predefined entities and character
    // references exist, and an undefined entity is a well-formedness error.
    struct TContextDeleter
    {
        void operator()(xmlParserCtxt* c) const noexcept { xmlFreeParserCtxt(c); }
    };
    // The deleter frees the context on every exit path, throws included. The handler is copied
    // into the context's own sax structure so that this context uses these callbacks.
    std::unique_ptr<xmlParserCtxt, TContextDeleter> context(xmlNewParserCtxt());
    if (!context || !context->sax)
        throw std::bad_alloc();
    *context->sax = sax;
    FContext = context.get();
    FContext->_private = this;
    // Entities replaced in attribute values by the parser itself, under its own amplification guard.
    xmlDoc* doc = xmlCtxtReadMemory(FContext, bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding,
                                    XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR |
                                        XML_PARSE_NOWARNING | XML_PARSE_NOCDATA);
    // The packet is built only by the callbacks, so any document the call returns is just freed.
    if (doc)
        xmlFreeDoc(doc);
    if (FError)
        std::rethrow_exception(FError);
    // A non-empty FPlaces means some element never closed, for example in a truncated file.
    if (!FContext->wellFormed || !FPlaces.empty()) {
        if (FFirstErrorCode == XML_ERR_UNDECLARED_ENTITY)
            Reject(FSource, "odkazuje na nedefinovanou entitu &" + FFirstErrorName + ";");
        Reject(FSource, "není to platné XML");
    }
    if (!FFieldsDone)
        Reject(FSource, "chybí popis polí (METADATA/FIELDS)");
    std::vector<int> defaultOrder;
    // DEFAULT_ORDER holds 1-based field numbers. Numbers outside 1 to the field count are dropped.
    // Example: "2 0 7" with 3 fields gives {1}.
    for (std::uint64_t number : FDefaultOrder)
        if (number >= 1 && number <= FPacket.FieldDefs.size())
            defaultOrder.push_back(static_cast<int>(number - 1));
    FPacket.Format = TDataPacketFormat::dfXML;
    // The rows, their statuses, the change log and the 0-based order go together to
    // SelectVisibleRows, whose result becomes the packet's rows.
    FPacket.Rows = SelectVisibleRows(TRecord::RecordsOf(std::move(FRows)), FStatuses, FChangeLog,
                                     defaultOrder, FPacket.FieldDefs);
    return std::move(FPacket);
}

// The encoding the XML declaration names, or "" when it names none.
std::string DeclaredEncoding(std::string_view bytes)
{
    // Looks only at the first 200 bytes. The first "?>" must come after "<?xml", otherwise there
    // is no declaration.
    const std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 200));
    const std::size_t declStart = head.find("<?xml");
    const std::size_t declEnd = head.find("?>");
    if (declStart == std::string_view::npos || declEnd == std::string_view::npos || declEnd < declStart)
        return {};
    const std::string_view decl = head.substr(declStart, declEnd - declStart);
    // This matches the first "encoding" text anywhere in the declaration, not only a
    // pseudo-attribute name.
    std::size_t at = decl.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = decl.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return {};
    // The closing quote must be the same kind as the opening one. Example: encoding='UTF-8' gives
    // UTF-8, and a missing close gives "".
    const std::size_t close = decl.find(decl[at], at + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(decl.substr(at + 1, close - at - 1));
}

// A packet has at most 65,535 fields and real rows hold tens; libxml2 checks an element's attributes for
// duplicates in quadratic time, so an element with more than this many is refused before the parser sees it.
constexpr std::size_t MaxAttributesPerElement = 4096;

// One linear pass over the text: the start tags, with the attributes of each counted by their "=" outside
// quoted values; comments, CDATA sections, processing instructions and declarations are skipped. Refuses the
// first element over the bound, naming it (and its row, for a ROW).
void RefuseElementsWithTooManyAttributes(std::string_view bytes, const std::string& source)
{
    // Counts ROW start tags anywhere in document order, so a refusal can name the row by its
    // 1-based number.
    std::size_t rows = 0;
    std::size_t i = 0;
    // Returns the index just past end, or the buffer's end when end is missing. An unterminated
    // comment or section therefore ends the scan, and the parser reports it later.
    auto skipPast = [&](std::size_t from, std::string_view end) {
        const std::size_t at = bytes.find(end, from);
        return at == std::string_view::npos ? bytes.size() : at + end.size();
    };
    while ((i = bytes.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = bytes.substr(i);
        if (rest.substr(0, 4) == "<!--") {
            i = skipPast(i + 4, "-->");
            continue;
        }
        if (rest.substr(0, 9) == "<![CDATA[") {
            i = skipPast(i + 9, "]]>");
            continue;
        }
        if (rest.substr(0, 2) == "<?") {
            i = skipPast(i + 2, "?>");
            continue;
        }
        // End tags and declarations such as DOCTYPE are skipped up to the next '>', without
        // counting anything.
        if (rest.substr(0, 2) == "<!" || rest.substr(0, 2) == "</") {
            i = skipPast(i + 2, ">");
            continue;
        }
        std::size_t nameEnd = i + 1;
        // The name ends at whitespace, '/' or '>'. strchr also matches the terminating NUL, so a
        // zero byte ends the name as well.
        while (nameEnd < bytes.size() && !std::strchr(" \t\r\n/>", bytes[nameEnd]))
            ++nameEnd;
        const std::string_view name = bytes.substr(i + 1, nameEnd - i - 1);
        if (name == "ROW")
            ++rows;
        std::size_t attributes = 0;
        char quote = 0;
        std::size_t j = nameEnd;
        // Quotes are tracked so that '=' and '>' inside values do not count. Example: <ROW a="x=y"
        // b="1"> counts 2 attributes.
        for (; j < bytes.size(); ++j) {
            const char c = bytes[j];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '=' && ++attributes > MaxAttributesPerElement) {
                Reject(source, (name == "ROW" ? "řádek " + std::to_string(rows) + " (prvek ROW)"
                                              : "prvek " + std::string(name)) +
                                   " má víc než " + std::to_string(MaxAttributesPerElement) + " atributů");
            }
        }
        // Scanning resumes at the '>', or at the end if none was found, and the outer find moves
        // on from there.
        i = j;
    }
}

} // namespace

// Picks the encoding, bounds the size, refuses elements with too many attributes, then parses.
// Afterwards XmlUtf8 records whether the declaration named UTF-8.
TDataPacket ReadXmlDataPacket(std::string_view bytes, const std::string& sourceName)
{
    // Without an encoding declaration the text should be UTF-8 (characters above 127 as references);
    // raw 8-bit text from a Czech system is windows-1250.
    const std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 200));
    const std::size_t declEnd = head.find("?>");
    // A declaration counts as naming an encoding when "<?xml" appears in the first 200 bytes and
    // "encoding" appears before the first "?>".
    const bool declaresEncoding = head.find("<?xml") != std::string_view::npos &&
                                  declEnd != std::string_view::npos &&
                                  head.substr(0, declEnd).find("encoding") != std::string_view::npos;
    const char* encoding = nullptr;
    // windows-1250 is forced only when no encoding is named and the bytes are not valid UTF-8.
    // Pure ASCII is valid UTF-8, so libxml2 detects it as usual.
    if (!declaresEncoding && !IsValidUtf8(bytes))
        encoding = "windows-1250";
    // xmlCtxtReadMemory takes its length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        Reject(sourceName, "soubor je příliš velký");
    // Runs before parsing, so an element with too many attributes never reaches libxml2's
    // duplicate check.
    RefuseElementsWithTooManyAttributes(bytes, sourceName);
    TDataPacket packet = TXmlPacketReader(sourceName).Read(bytes, encoding);
    // XmlUtf8 is true only for a declared UTF-8 or UTF8, in any ASCII case. An undeclared UTF-8
    // file gives false.
    const std::string declared = declaresEncoding ? DeclaredEncoding(bytes) : std::string();
    packet.XmlUtf8 = SameTextAscii(declared, "UTF-8") || SameTextAscii(declared, "UTF8");
    return packet;
}
