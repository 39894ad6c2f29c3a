#pragma once
// TXmlErrorCapture: while it lives, libxml2 reports errors of this thread to it instead of stderr; it keeps
// the first one (and the first of the parser, which reads the document's syntax), the first MaxKept of all
// in their order, and counts them. Used by the units of this folder only.
#include <string>
#include <vector>

struct _xmlError;

struct TXmlError
{
    int Line = 0;
    int Column = 0;
    std::string Message; // libxml2's own wording, without the trailing newline
};

class TXmlErrorCapture
{
public:
    TXmlErrorCapture();
    ~TXmlErrorCapture();
    TXmlErrorCapture(const TXmlErrorCapture&) = delete;
    TXmlErrorCapture& operator=(const TXmlErrorCapture&) = delete;

    bool HasError() const { return FHasError; }
    const TXmlError& First() const { return FFirst; }
    /// Whether the document was found not well-formed (or unreadable), and the first such error.
    bool HasParserError() const { return FHasParserError; }
    const TXmlError& FirstParserError() const { return FFirstParserError; }
    int Count() const { return FCount; }
    /// The errors in the order reported, at most MaxKept of them.
    const std::vector<TXmlError>& Errors() const { return FErrors; }
    static constexpr std::size_t MaxKept = 200;
    void Record(const _xmlError& error);

private:
    bool FHasError = false;
    int FCount = 0;
    TXmlError FFirst;
    std::vector<TXmlError> FErrors;
    bool FHasParserError = false;
    TXmlError FFirstParserError;
    void* FOldStructuredContext = nullptr;
    void* FOldStructuredHandler = nullptr;
    void* FOldGenericContext = nullptr;
    void* FOldGenericHandler = nullptr;
};

/// Makes sure libxml2 is initialised and that it never loads anything over the network.
void XmlEnsureInitialised();
