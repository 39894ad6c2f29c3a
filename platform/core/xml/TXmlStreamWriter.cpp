/*
 * Writes XML element by element through TXmlOutput, which either appends to a string or gathers
 * bytes in a buffer of about 256 KB that is written to a descriptor, and which keeps the first
 * write error so later writes do nothing. The writer keeps a stack of open element names, each
 * one's place among started elements of the same local name, and whether the last start tag still
 * waits for its closing '>' so attributes can follow. A child or an end closes that tag, and an
 * element with no children ends as an empty-element tag. The places feed EXmlForbiddenCharacter
 * when a value is refused, and EndDocument closes what is left and flushes.
 */
#include "platform/core/xml/TXmlStreamWriter.h"

#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/EXmlForbiddenCharacter.h"
#include "platform/core/xml/TXmlDocument.h"

#include <unistd.h>

#include <cerrno>

namespace {

// The descriptor is written when the gathered bytes would pass this size.
constexpr std::size_t OutputBufferSize = 256 * 1024;

// A value made only of printable ASCII needs no check for characters XML cannot carry.
bool IsPlainAscii(std::string_view text)
{
    // Control characters, tab and newline included, and every byte of 0x7F or above send the value
    // to the full check: "abc" passes, while "a\tb" or a UTF-8 "č" does not.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

std::string_view LocalName(std::string_view name)
{
    // Only the first colon splits off a prefix, so "ns:Veta" gives "Veta" and a name without a
    // colon is returned whole.
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// An attribute value as libxml2 saves it into a document that names its encoding: markup characters and
// the white space that attribute normalisation would change become references, other bytes stay.
void AppendEscapedAttribute(std::string& out, std::string_view value)
{
    // Apostrophes stay as they are, because Attribute always quotes the value with double quotes.
    for (const char c : value) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

bool TXmlOutput::Write(std::string_view bytes)
{
    // After one failed write every later write is refused, so FErrno keeps the first failure's
    // reason.
    if (FErrno != 0)
        return false;
    // A string output takes the bytes at once; nothing is buffered, and Flush has nothing to
    // write.
    if (FText) {
        FText->append(bytes);
        return true;
    }
    // Reserving the full size once keeps the buffer from reallocating as it fills.
    if (FBuffer.capacity() < OutputBufferSize)
        FBuffer.reserve(OutputBufferSize);
    // The gathered bytes go out before an append would pass the size: 250 KB gathered plus a 10 KB
    // piece writes the 250 KB first. A piece larger than the buffer is still appended whole.
    if (FBuffer.size() + bytes.size() > OutputBufferSize && !Flush())
        return false;
    FBuffer.append(bytes);
    return true;
}

bool TXmlOutput::Flush()
{
    // For a string output this returns true; after a failure it returns false without trying
    // again.
    if (FText || FErrno != 0)
        return FErrno == 0;
    std::size_t written = 0;
    while (written < FBuffer.size()) {
        // write may take only part of the bytes, so the loop goes on from where the last call
        // stopped.
        const ssize_t n = ::write(FFd, FBuffer.data() + written, FBuffer.size() - written);
        // A write interrupted by a signal is tried again rather than taken as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            FErrno = errno;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The buffer is cleared only once every byte went out; on failure its bytes are kept and
    // FErrno is set.
    FBuffer.clear();
    return true;
}

TXmlStreamWriter::TXmlStreamWriter(TXmlOutput& output, const std::string& encoding) : FOutput(output)
{
    // The encoding is written into the declaration as given, without a check.
    FOutput.Write("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n");
}

void TXmlStreamWriter::CloseStartTag()
{
    if (FStartTagOpen) {
        FOutput.Write(">\n");
        FStartTagOpen = false;
    }
}

// The last name found is tried first, since consecutive elements often share a name. Otherwise a
// linear search leaves FLastCount at the match, or at the new entry's index when the name is new.
// Counting is by local name, so "a:X" and "b:X" share one count.
int& TXmlStreamWriter::CountOf(std::string_view name)
{
    const std::string_view local = LocalName(name);
    if (FLastCount < FCounts.size() && FCounts[FLastCount].first == local)
        return FCounts[FLastCount].second;
    for (FLastCount = 0; FLastCount < FCounts.size(); ++FLastCount)
        if (FCounts[FLastCount].first == local)
            return FCounts[FLastCount].second;
    FCounts.emplace_back(local, 0);
    return FCounts.back().second;
}

void TXmlStreamWriter::StartElement(std::string_view name)
{
    CloseStartTag();
    // The element's place is its count before this start: the first "VetaD" gets 0, the second 1.
    FOpenPlaces.push_back(CountOf(name)++);
    // Two spaces per open ancestor, taken before this element is pushed.
    FPiece.assign(2 * FOpen.size(), ' ');
    FPiece += '<';
    FPiece += name;
    FOutput.Write(FPiece);
    FOpen.emplace_back(name);
    // The '>' is left off so that Attribute can still add to this start tag.
    FStartTagOpen = true;
}

void TXmlStreamWriter::Attribute(std::string_view name, std::string_view value)
{
    // Once the start tag is closed by a child, an attribute can no longer be placed in it.
    if (!FStartTagOpen)
        throw Exception("Atribut \"" + std::string(name) + "\" lze zapsat jen do začatého elementu");
    FPiece.assign(1, ' ');
    FPiece += name;
    FPiece += "=\"";
    // Plain ASCII values skip the forbidden-character search and XmlSafeText.
    if (IsPlainAscii(value)) {
        AppendEscapedAttribute(FPiece, value);
    } else {
        const std::string text(value);
        if (const std::size_t at = FindForbiddenXmlCharacter(text); at != std::string::npos) {
            std::vector<EXmlForbiddenCharacter::TStep> path;
            // For each open element the path gives its local name, its place, and how many of that
            // name have been started so far.
            for (std::size_t i = 0; i < FOpen.size(); ++i)
                path.push_back({std::string(LocalName(FOpen[i])), FOpenPlaces[i], CountOf(FOpen[i])});
            throw EXmlForbiddenCharacter(std::move(path), std::string(name), text, at);
        }
        AppendEscapedAttribute(FPiece, XmlSafeText(text));
    }
    FPiece += '"';
    FOutput.Write(FPiece);
}

void TXmlStreamWriter::EndElement()
{
    if (FOpen.empty())
        throw Exception("Žádný element XML není otevřen");
    // An element whose start tag is still open has no children, so it is written as "<VetaD/>".
    if (FStartTagOpen) {
        FOutput.Write("/>\n");
        FStartTagOpen = false;
    } else {
        // The end tag gets the same indentation as its start tag.
        FPiece.assign(2 * (FOpen.size() - 1), ' ');
        FPiece += "</";
        FPiece += FOpen.back();
        FPiece += ">\n";
        FOutput.Write(FPiece);
    }
    FOpen.pop_back();
    FOpenPlaces.pop_back();
}

void TXmlStreamWriter::EndDocument()
{
    // EndElement throws only when nothing is open, so this loop ends every open element.
    while (!FOpen.empty())
        EndElement();
    if (!FOutput.Flush())
        throw Exception("Dokument XML nelze zapsat: " + SystemErrorText(FOutput.Errno()));
}
