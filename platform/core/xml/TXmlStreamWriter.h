#pragma once
// TXmlOutput and TXmlStreamWriter: XML written as it is made, straight into a file or a string, with no
// document in memory. The writer gives the bytes that TXmlDocument::SaveToString gives for the same
// elements and attributes (declaration, two-space indentation, libxml2's escaping).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Where written bytes go: a descriptor, written in pieces of about 256 KB, or a string.
class TXmlOutput
{
public:
    explicit TXmlOutput(int fd) : FFd(fd) {}
    explicit TXmlOutput(std::string& text) : FText(&text) {}

    /// False once a write to the descriptor has failed; Errno() then names the reason.
    bool Write(std::string_view bytes);
    /// Writes what is gathered to the descriptor.
    bool Flush();
    int Errno() const { return FErrno; }

private:
    int FFd = -1;
    std::string* FText = nullptr;
    std::string FBuffer;
    int FErrno = 0;
};

/// Usage:
///     TXmlStreamWriter xml(output, "utf-8");
///     xml.StartElement("Pisemnost");
///     xml.Attribute("nazevSW", "VORTAN");
///     xml.StartElement("VetaD");  // a child: the parent's start tag is closed
///     xml.EndElement();           // written as <VetaD/>
///     xml.EndDocument();          // closes what is open and flushes; throws when a write failed
/// Elements hold attributes and elements, no text. Names are the caller's constants and are not checked;
/// a value with a character XML cannot carry is refused as TXmlNode::SetAttribute refuses it.
class TXmlStreamWriter
{
public:
    /// Writes the declaration naming the encoding; the text is written as UTF-8 whatever it names.
    TXmlStreamWriter(TXmlOutput& output, const std::string& encoding);

    void StartElement(std::string_view name);
    /// An attribute of the element started last, before any child of it.
    void Attribute(std::string_view name, std::string_view value);
    void EndElement();
    /// Ends every open element and writes what is gathered. Throws Exception when a write failed.
    void EndDocument();

private:
    void CloseStartTag();

    /// How many elements of the local name have been started; the last name found is looked at first.
    int& CountOf(std::string_view name);

    TXmlOutput& FOutput;
    std::vector<std::string> FOpen;
    std::vector<int> FOpenPlaces; // each open element's place among the elements of its local name
    std::vector<std::pair<std::string, int>> FCounts;
    std::size_t FLastCount = 0;
    bool FStartTagOpen = false;
    std::string FPiece;
};
