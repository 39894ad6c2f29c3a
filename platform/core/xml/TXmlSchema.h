#pragma once
// TXmlSchema: an XSD 1.0 schema for one target namespace, compiled once, that validates documents and
// reports the first error with its line, column and libxml2's reason. Nothing is read over the network.
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct _xmlSchema;
struct _xmlParserInputBuffer;

struct TXmlValidationError
{
    int Line = 0;
    int Column = 0; // 0 when the validator does not say
    std::string Reason;
    int ErrorCount = 1; // errors reported in the whole document, this one included
};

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
