/*
 * Routes libxml2's error reports into a TXmlErrorCapture for as long as it lives. The constructor
 * saves the structured and generic handlers it finds, sends structured errors to Record with
 * itself as context and silences generic messages. The destructor restores the saved handlers, so
 * overlapping captures must end in the reverse order of their start. Record drops warnings and
 * keeps the first error, a bounded list, a count and the first parser error.
 */
#include "platform/core/xml/TXmlErrorCapture.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

#include <mutex>

namespace {

void CaptureStructured(void* context, xmlErrorPtr error)
{
    if (context && error)
        static_cast<TXmlErrorCapture*>(context)->Record(*error);
}

void IgnoreGeneric(void*, const char*, ...) {}

} // namespace

void XmlEnsureInitialised()
{
    static std::once_flag once;
    // call_once runs the setup a single time, even when several threads make their first capture
    // at once.
    std::call_once(once, [] {
        xmlInitParser();
        // Schemas and documents come from local files only; a reference to a URL must never reach out.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    });
}

TXmlErrorCapture::TXmlErrorCapture()
{
    XmlEnsureInitialised();
    FOldStructuredContext = xmlStructuredErrorContext;
    FOldStructuredHandler = reinterpret_cast<void*>(xmlStructuredError);
    FOldGenericContext = xmlGenericErrorContext;
    FOldGenericHandler = reinterpret_cast<void*>(xmlGenericError);
    xmlSetStructuredErrorFunc(this, CaptureStructured);
    xmlSetGenericErrorFunc(nullptr, IgnoreGeneric);
}

TXmlErrorCapture::~TXmlErrorCapture()
{
    xmlSetStructuredErrorFunc(FOldStructuredContext,
                              reinterpret_cast<xmlStructuredErrorFunc>(FOldStructuredHandler));
    xmlSetGenericErrorFunc(FOldGenericContext, reinterpret_cast<xmlGenericErrorFunc>(FOldGenericHandler));
}

namespace {

TXmlError Describe(const _xmlError& error)
{
    // For parser errors libxml2 keeps the column in int2. A message such as "Premature end of
    // data\n" loses its trailing newline and spaces.
    TXmlError result{error.line, error.int2, error.message ? error.message : ""};
    while (!result.Message.empty() && (result.Message.back() == '\n' || result.Message.back() == ' '))
        result.Message.pop_back();
    return result;
}

// These domains cover syntax, namespace, encoding and reading failures: the ones that say the
// document itself is broken or unreadable.
bool IsParserError(const _xmlError& error)
{
    switch (error.domain) {
    case XML_FROM_PARSER:
    case XML_FROM_NAMESPACE:
    case XML_FROM_I18N:
    case XML_FROM_IO:
        return true;
    default:
        return false;
    }
}

} // namespace

void TXmlErrorCapture::Record(const _xmlError& error)
{
    if (error.level == XML_ERR_WARNING)
        return;
    // FCount keeps counting past MaxKept, so Count() can exceed Errors().size(). Only the very
    // first error fills FFirst.
    if (FCount++ == 0) {
        FHasError = true;
        FFirst = Describe(error);
    }
    if (FErrors.size() < MaxKept)
        FErrors.push_back(Describe(error));
    if (!FHasParserError && IsParserError(error)) {
        FHasParserError = true;
        FFirstParserError = Describe(error);
    }
}
