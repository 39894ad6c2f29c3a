#pragma once
// TXmlSchema: an XSD 1.0 schema for one target namespace, compiled once, that validates documents and
// reports the first error with its line, column and libxml2's reason. Nothing is read over the network.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _xmlSchema;
struct _xmlParserInputBuffer;

struct TXmlFinding
{
    int Line = 0;
    int Column = 0;
    std::string Reason; // libxml2's own wording
};

struct TXmlValidationError
{
    int Line = 0;
    int Column = 0; // 0 when the validator does not say
    std::string Reason;
    int ErrorCount = 1; // errors reported in the whole document, this one included
    /// The schema's errors in the document's order (the first 200); empty for a document that is not
    /// well-formed or cannot be read, which has only the error above.
    std::vector<TXmlFinding> Findings = {};
};

/// Where an element of a document stands, for telling a finding in words: its ancestors and itself, each by
/// local name and its place (from 0) among the document's elements of that name, its attributes (by local
/// name) and its text when it holds text first.
struct TXmlElementPlace
{
    bool Found = false;
    std::vector<std::pair<std::string, int>> Path; // from the root element to the element itself
    std::vector<int> PathTotals; // for each of Path, how many elements of its name the document holds
    std::map<std::string, std::string> Attributes;
    std::string Text;
};

/// For each (line, local name): the last element of that name whose start tag ends on that line or before
/// it, which is the element the validator names at that line. Reads the document piece by piece, to its end;
/// a document that cannot be read leaves the places not found.
std::vector<TXmlElementPlace> LocateElements(const std::string& bytes,
                                             const std::vector<std::pair<int, std::string>>& wanted);
std::vector<TXmlElementPlace> LocateElementsInFile(const std::string& path,
                                                   const std::vector<std::pair<int, std::string>>& wanted);

class TXmlSchema
{
public:
    /// Reads and compiles the schema; throws Exception when the file is missing, is not a schema, or
    /// describes another target namespace than the one given ("" for a schema without one).
    TXmlSchema(const std::string& xsdPath, const std::string& namespaceUri);
    ~TXmlSchema();
    TXmlSchema(TXmlSchema&&) noexcept;
    TXmlSchema& operator=(TXmlSchema&&) noexcept;

    /// The first error of the document; nullopt when it is valid. A document that is not well-formed gives
    /// the parser's first error, whatever the validator said before it.
    std::optional<TXmlValidationError> Validate(const std::string& bytes) const;
    /// As Validate, reading the file piece by piece; a file that cannot be read is an error at line 0.
    std::optional<TXmlValidationError> ValidateFile(const std::string& path) const;

private:
    std::optional<TXmlValidationError>
    ValidateStream(const std::function<_xmlParserInputBuffer*()>& makeInput) const;

    struct TDeleter
    {
        void operator()(_xmlSchema* schema) const noexcept;
    };
    std::unique_ptr<_xmlSchema, TDeleter> FSchema;
};
