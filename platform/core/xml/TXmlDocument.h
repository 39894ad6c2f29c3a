#pragma once
// TXmlDocument and TXmlNode: a small DOM over libxml2 for the writers and readers of the system.
// Text is UTF-8 throughout; a value holding a character that XML 1.0 cannot carry (or a control character)
// is refused with EXmlForbiddenCharacter when it is set, and a comment leaves it out, so a document built
// here is always well-formed and holds every value whole. Loading never touches the network, never expands
// external entities and never loads a DTD.
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

enum class TXmlNodeType
{
    Element,
    Text,
    CData,
    Comment,
    Other,
};

// A handle on a node of a TXmlDocument; it owns nothing and is valid as long as its document is.
// A default-made handle is null: every query on it gives an empty result.
class TXmlNode
{
public:
    TXmlNode() = default;
    explicit TXmlNode(_xmlNode* node) : FNode(node) {}

    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXmlNode& other) const { return FNode == other.FNode; }

    TXmlNodeType NodeType() const;
    bool IsElement() const { return NodeType() == TXmlNodeType::Element; }
    /// The qualified name ("prefix:local" or "local").
    std::string NodeName() const;
    std::string LocalName() const;
    std::string Prefix() const;
    std::string NamespaceURI() const;

    /// Appends an element as the last child. A name without prefix takes this node's prefix and
    /// namespace; "p:name" takes the namespace bound to "p" here (Exception when none is).
    TXmlNode AddChild(const std::string& name);
    /// Appends an element in the given namespace; the name's prefix (or none) is bound to it on the new
    /// element unless that binding is already in scope.
    TXmlNode AddChild(const std::string& name, const std::string& namespaceUri);
    /// Binds a prefix ("" for the default namespace) on this element.
    void DeclareNamespace(const std::string& prefix, const std::string& uri);
    /// The namespace bound to the prefix ("" for the default) in scope here; "" when none is.
    std::string LookupNamespace(const std::string& prefix) const;

    /// Sets an attribute without namespace; an existing one keeps its place and gets the new value.
    void SetAttribute(const std::string& name, const std::string& value);
    std::string Attribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const;
    void RemoveAttribute(const std::string& name);
    /// The attributes as (qualified name, value) in document order; namespace declarations excluded.
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    /// Replaces the children with one text node (none when the text is empty).
    void SetText(const std::string& text);
    /// The text content of the node and its descendants.
    std::string Text() const;
    void AddComment(const std::string& text);

    TXmlNode Parent() const;
    TXmlNode FirstChild() const;
    TXmlNode NextSibling() const;
    /// All children: elements, text and comments.
    std::vector<TXmlNode> ChildNodes() const;
    /// The element children only.
    std::vector<TXmlNode> ChildElements() const;
    /// The first element child with this qualified name; a null handle when there is none.
    TXmlNode FindChild(const std::string& name) const;

    _xmlNode* Raw() const { return FNode; }

private:
    _xmlNode* FNode = nullptr;
};

struct TXmlDocDeleter
{
    void operator()(_xmlDoc* doc) const noexcept;
};
using TXmlDocPtr = std::unique_ptr<_xmlDoc, TXmlDocDeleter>;

class TXmlDocument
{
public:
    /// An empty document; the encoding is what SaveToFile and SaveToString write ("UTF-8",
    /// "windows-1250"...).
    explicit TXmlDocument(const std::string& version = "1.0", const std::string& encoding = "UTF-8");

    std::string Version() const;
    std::string Encoding() const;
    void SetEncoding(const std::string& encoding);

    /// Makes the document element, replacing any there is. With a namespace, the name's prefix (or the
    /// default namespace when it has none) is bound to it on the element.
    TXmlNode CreateDocumentElement(const std::string& qualifiedName, const std::string& namespaceUri = "");
    /// The document element; a null handle when there is none.
    TXmlNode DocumentElement() const;

    /// The document with its declaration, indented, in the document's encoding.
    std::string SaveToString() const;
    /// Writes the bytes of SaveToString() as they are made into a temporary file, then renames it: a failed
    /// save leaves the old file and no temporary one.
    void SaveToFile(const std::string& path) const;

    /// Replaces the document with the parsed text; whitespace-only text nodes are dropped.
    /// Throws Exception naming the source, line and reason when the text is not well-formed.
    void LoadFromString(const std::string& bytes, const std::string& sourceName = "XML");
    void LoadFromFile(const std::string& path);

    _xmlDoc* Raw() const { return FDoc.get(); }

private:
    void SaveThrough(int (*write)(void* context, const char* bytes, int length), void* context) const;

    TXmlDocPtr FDoc;
};

/// The text as XML holds it: malformed UTF-8 bytes become U+FFFD. A character the writers refuse (controls
/// other than tab, LF and CR, U+FFFE, U+FFFF) throws EXmlForbiddenCharacter.
std::string XmlSafeText(const std::string& text);
