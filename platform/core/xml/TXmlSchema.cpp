/*
 * Loads an XSD once and checks XML documents against it, and also finds elements by line so errors
 * can be reported. Each check streams the document through a fresh libxml2 schema validator under
 * a TXmlErrorCapture. Its records become the returned TXmlValidationError, and an empty optional
 * means the document is valid. Validate feeds a string from memory, and ValidateFile reads a
 * descriptor piece by piece through TFileSource. LocateElements and LocateElementsInFile walk a
 * text reader and map (line, local name) requests to each element's path, attributes and first
 * text.
 */
#include "platform/core/xml/TXmlSchema.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/TXmlErrorCapture.h"

#include <libxml/parser.h>
#include <libxml/schemasInternals.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace {

struct TParserCtxtDeleter
{
    void operator()(xmlSchemaParserCtxt* p) const noexcept { xmlSchemaFreeParserCtxt(p); }
};
struct TValidCtxtDeleter
{
    void operator()(xmlSchemaValidCtxt* p) const noexcept { xmlSchemaFreeValidCtxt(p); }
};

std::string S(const xmlChar* s)
{
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// A file handed to the validator in pieces as the parser asks for them: the document is never held whole.
struct TFileSource
{
    int Fd = -1;
    bool Failed = false;

    // Returns at most length bytes per call, and 0 at end of file. A read cut short by a signal
    // (EINTR) is retried. Any other failure sets Failed and returns -1, which ValidateFile turns
    // into its own message.
    static int Read(void* context, char* buffer, int length)
    {
        auto* source = static_cast<TFileSource*>(context);
        for (;;) {
            const ssize_t n = ::read(source->Fd, buffer, static_cast<std::size_t>(length));
            if (n >= 0)
                return static_cast<int>(n);
            if (errno != EINTR) {
                source->Failed = true;
                return -1;
            }
        }
    }
    // The descriptor belongs to whoever opened it; libxml2 only lets go of it.
    static int Close(void*) { return 0; }
};

} // namespace

void TXmlSchema::TDeleter::operator()(_xmlSchema* schema) const noexcept
{
    xmlSchemaFree(schema);
}

TXmlSchema::TXmlSchema(const std::string& xsdPath, const std::string& namespaceUri)
{
    // The capture is made before the parser context so that errors raised while reading and
    // compiling the XSD are recorded. reason prefers libxml2's first message over the fallback
    // text.
    TXmlErrorCapture errors;
    const auto reason = [&](const char* fallback) {
        return errors.HasError() ? errors.First().Message : std::string(fallback);
    };
    if (!FileExists(xsdPath))
        throw Exception("Schéma " + xsdPath + " neexistuje");
    std::unique_ptr<xmlSchemaParserCtxt, TParserCtxtDeleter> parser(xmlSchemaNewParserCtxt(xsdPath.c_str()));
    if (!parser)
        throw Exception("Schéma " + xsdPath + " nelze načíst: " + reason("nedostatek paměti"));
    FSchema.reset(xmlSchemaParse(parser.get()));
    // A schema that compiled but still reported errors is refused as well.
    if (!FSchema || errors.HasError())
        throw Exception("Schéma " + xsdPath + " nelze přeložit: " + reason("neznámá chyba"));
    // A schema without targetNamespace gives "", which matches only an empty namespaceUri.
    const std::string target = S(FSchema->targetNamespace);
    if (target != namespaceUri)
        throw Exception("Schéma " + xsdPath + " popisuje jmenný prostor \"" + target + "\", ne \"" +
                        namespaceUri + "\"");
}

TXmlSchema::~TXmlSchema() = default;
TXmlSchema::TXmlSchema(TXmlSchema&&) noexcept = default;
TXmlSchema& TXmlSchema::operator=(TXmlSchema&&) noexcept = default;

std::optional<TXmlValidationError> TXmlSchema::Validate(const std::string& bytes) const
{
    return ValidateStream([&]() {
        // The size is cast to int, so the string must stay below INT_MAX bytes.
        return xmlParserInputBufferCreateMem(bytes.data(), static_cast<int>(bytes.size()),
                                             XML_CHAR_ENCODING_NONE);
    });
}

std::optional<TXmlValidationError>
TXmlSchema::ValidateStream(const std::function<_xmlParserInputBuffer*()>& makeInput) const
{
    TXmlErrorCapture errors;
    // A new validation context is made per call, so the const schema serves every check without
    // shared mutable state here.
    std::unique_ptr<xmlSchemaValidCtxt, TValidCtxtDeleter> validator(xmlSchemaNewValidCtxt(FSchema.get()));
    if (!validator)
        return TXmlValidationError{0, 0, "Validátor schématu nelze vytvořit", 1};
    // The document is streamed through the validator, so errors carry the parser's line and column.
    // Entities are not substituted and no DTD is loaded (parser defaults); the network is off globally.
    // The validator's parser owns the input and frees it.
    xmlParserInputBufferPtr input = makeInput();
    if (!input)
        return TXmlValidationError{0, 0, "Dokument nelze předat validátoru", 1};
    const int result =
        xmlSchemaValidateStream(validator.get(), input, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
    // Success needs both a zero result and no captured error. A non-zero result with nothing
    // captured falls through to the code-only message at the end.
    if (result == 0 && !errors.HasError())
        return std::nullopt;
    // A document that is not well-formed is reported as the parser found it, even when the validator
    // complained about an earlier part: the schema's verdict on a broken document means nothing.
    if (errors.HasParserError())
        return TXmlValidationError{errors.FirstParserError().Line, errors.FirstParserError().Column,
                                   errors.FirstParserError().Message, errors.Count()};
    if (errors.HasError()) {
        // Findings holds at most MaxKept entries, while the count covers every error: 250 errors
        // give 200 findings and a count of 250.
        TXmlValidationError error{errors.First().Line, errors.First().Column, errors.First().Message,
                                  errors.Count()};
        for (const TXmlError& each : errors.Errors())
            error.Findings.push_back({each.Line, each.Column, each.Message});
        return error;
    }
    return TXmlValidationError{0, 0, "Dokument neodpovídá schématu (kód " + std::to_string(result) + ")", 1};
}

std::optional<TXmlValidationError> TXmlSchema::ValidateFile(const std::string& path) const
{
    // Streamed from the descriptor: a filing of many megabytes is not copied into memory to be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return TXmlValidationError{0, 0, "Soubor " + path + " nelze otevřít", 1};
    // Closes the descriptor on every return below, after the validator has finished with it.
    struct TFdCloser
    {
        int Fd;
        ~TFdCloser() { ::close(Fd); }
    } closer{fd};
    struct stat st
    {
    };
    // A directory can be opened read-only but cannot be read as a file, so it is refused here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
        return TXmlValidationError{0, 0, "Soubor " + path + " nelze přečíst", 1};
    TFileSource source{fd};
    auto error = ValidateStream([&]() {
        return xmlParserInputBufferCreateIO(TFileSource::Read, TFileSource::Close, &source,
                                            XML_CHAR_ENCODING_NONE);
    });
    // A read failure outranks whatever the validator said, because the validator saw only part of
    // the file.
    if (source.Failed)
        return TXmlValidationError{0, 0, "Soubor " + path + " nelze přečíst", 1};
    return error;
}

namespace {

struct TReaderDeleter
{
    void operator()(xmlTextReader* r) const noexcept { xmlFreeTextReader(r); }
};

std::vector<TXmlElementPlace> Locate(xmlTextReaderPtr raw,
                                     const std::vector<std::pair<int, std::string>>& wanted)
{
    // Holds one result per request, in request order. A request that never matches stays
    // default-made.
    std::vector<TXmlElementPlace> places(wanted.size());
    std::unique_ptr<xmlTextReader, TReaderDeleter> reader(raw);
    if (!reader || wanted.empty())
        return places;
    // counts tracks how many elements of each local name have started so far in the whole
    // document, not per parent. open is the stack of (name, ordinal) from the root down to the
    // current element.
    std::map<std::string, int> counts;
    std::vector<std::pair<std::string, int>> open;
    // Lists requests whose element was just opened and still waits for text. Only a text or CDATA
    // node that comes before any other tag fills them.
    std::vector<std::size_t> awaitingText;
    while (xmlTextReaderRead(reader.get()) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA) {
            for (const std::size_t i : awaitingText)
                places[i].Text = S(xmlTextReaderConstValue(reader.get()));
            awaitingText.clear();
            continue;
        }
        if (type == XML_READER_TYPE_END_ELEMENT) {
            if (!open.empty())
                open.pop_back();
            awaitingText.clear();
            continue;
        }
        if (type != XML_READER_TYPE_ELEMENT)
            continue;
        awaitingText.clear();
        const std::string name = S(xmlTextReaderConstLocalName(reader.get()));
        // The ordinal is zero-based among same-named elements met so far, so the third <item> gets
        // 2.
        const int ordinal = counts[name]++;
        const long line = xmlGetLineNo(xmlTextReaderCurrentNode(reader.get()));
        const bool empty = xmlTextReaderIsEmptyElement(reader.get()) == 1;
        open.emplace_back(name, ordinal);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i].second != name || line > wanted[i].first)
                continue;
            TXmlElementPlace& place = places[i];
            place = TXmlElementPlace{true, open, {}, {}, {}};
            // Attributes are keyed by local name. MoveToElement returns the reader to the element
            // so the walk continues from there.
            while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1)
                place.Attributes[S(xmlTextReaderConstLocalName(reader.get()))] =
                    S(xmlTextReaderConstValue(reader.get()));
            xmlTextReaderMoveToElement(reader.get());
            if (!empty)
                awaitingText.push_back(i);
        }
        // A self-closing element yields no end-tag node, so it leaves the stack here.
        if (empty)
            open.pop_back();
    }
    // PathTotals pairs each step of the path with the number of elements of that name in the whole
    // document, so ordinal 2 with a total of 7 reads as the third of seven.
    for (TXmlElementPlace& place : places)
        for (const auto& [name, ordinal] : place.Path)
            place.PathTotals.push_back(counts[name]);
    return places;
}

// Line numbers past 65535 are kept, entities stay references and nothing is fetched.
constexpr int ReaderOptions = XML_PARSE_BIG_LINES | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

} // namespace

std::vector<TXmlElementPlace> LocateElements(const std::string& bytes,
                                             const std::vector<std::pair<int, std::string>>& wanted)
{
    // The capture keeps a malformed document's errors off stderr. The walk stops at the first
    // error and returns the places found up to that point.
    TXmlErrorCapture errors;
    return Locate(
        xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, ReaderOptions),
        wanted);
}

std::vector<TXmlElementPlace> LocateElementsInFile(const std::string& path,
                                                   const std::vector<std::pair<int, std::string>>& wanted)
{
    TXmlErrorCapture errors;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened gives one unfound place per request, as an empty document
    // would.
    if (fd < 0)
        return std::vector<TXmlElementPlace>(wanted.size());
    // The reader made from a descriptor does not close it, so the descriptor is closed here after
    // Locate has freed the reader.
    auto places = Locate(xmlReaderForFd(fd, nullptr, nullptr, ReaderOptions), wanted);
    ::close(fd);
    return places;
}
