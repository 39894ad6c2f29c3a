/*
 * Wraps a libxml2 tree. TXmlDocument owns the xmlDoc through a unique pointer, and TXmlNode is a
 * handle to one of its nodes, empty when it holds none. Every text and attribute value that goes
 * in passes CheckedText or XmlSafeText, which refuse forbidden characters with
 * EXmlForbiddenCharacter and turn malformed UTF-8 bytes into U+FFFD; comments lose such characters
 * instead. Element names are validated and stored as local names, and each gets its namespace by
 * in-scope lookup or BindNamespace. Saving streams libxml2's output into a string or a buffered
 * descriptor; loading replaces the document only when a parse succeeds.
 */
#include "platform/core/xml/TXmlDocument.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/EXmlForbiddenCharacter.h"
#include "platform/core/xml/TXmlErrorCapture.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlsave.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace {

// libxml2's xmlChar is unsigned char; these two cast between it and std::string, and S maps a null
// pointer to "".
const xmlChar* X(const std::string& s)
{
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

std::string S(const xmlChar* s)
{
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// Owns a string that libxml2 allocated and releases it with xmlFree.
struct TXmlCharDeleter
{
    void operator()(xmlChar* p) const noexcept { xmlFree(p); }
};
using TXmlCharPtr = std::unique_ptr<xmlChar, TXmlCharDeleter>;

struct TQName
{
    std::string Prefix;
    std::string Local;
};

TQName SplitQName(const std::string& name)
{
    // Splits at the first colon. Names that reach here have passed CheckElementName, so they hold
    // at most one colon.
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos)
        return {"", name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

void CheckElementName(const std::string& name)
{
    // xmlValidateQName returns 0 for a valid prefix:local name; the empty name is refused before
    // it is called.
    if (name.empty() || xmlValidateQName(X(name), 0) != 0)
        throw Exception("Název elementu \"" + name + "\" není platný název XML");
}

std::string QualifiedName(const xmlChar* name, const xmlNs* ns)
{
    // An element or attribute in the default namespace, or in none, gives its bare local name.
    if (ns && ns->prefix)
        return S(ns->prefix) + ":" + S(name);
    return S(name);
}

xmlAttr* FindAttribute(xmlNode* node, const std::string& name)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return nullptr;
    // Matches on prefix:local as written, so "xsi:type" finds only the attribute with that prefix
    // and never a plain "type".
    for (xmlAttr* attr = node->properties; attr; attr = attr->next)
        if (QualifiedName(attr->name, attr->ns) == name)
            return attr;
    return nullptr;
}

// The namespace bound to the prefix (nullptr for the default) in scope at the node, or nullptr.
xmlNs* FindNamespace(xmlNode* node, const std::string& prefix)
{
    return xmlSearchNs(node->doc, node, prefix.empty() ? nullptr : X(prefix));
}

// Gives the element the namespace, declaring the binding on it unless the same one is already in scope.
void BindNamespace(xmlNode* element, const std::string& prefix, const std::string& uri)
{
    xmlNs* inScope = FindNamespace(element, prefix);
    // A binding that is already in scope is reused, so no redundant xmlns attribute is written.
    if (inScope && S(inScope->href) == uri) {
        xmlSetNs(element, inScope);
        return;
    }
    if (uri.empty() && !prefix.empty())
        throw Exception("Prefix \"" + prefix + "\" nelze svázat s prázdným jmenným prostorem");
    // An empty URI with no default namespace in scope leaves the element in no namespace, with no
    // declaration.
    if (uri.empty() && !inScope) {
        xmlSetNs(element, nullptr);
        return;
    }
    // An empty URI reaches here only when a different default namespace is in scope. It declares
    // xmlns="" on the element, undoing the inherited default, and leaves the element in no
    // namespace. Example: under xmlns="urn:a", AddChild("x", "") writes <x xmlns="">.
    xmlNs* ns = xmlNewNs(element, X(uri), prefix.empty() ? nullptr : X(prefix));
    if (!ns)
        throw Exception("Jmenný prostor \"" + uri + "\" nelze deklarovat");
    xmlSetNs(element, uri.empty() ? nullptr : ns);
}

bool IsXmlBlank(const xmlChar* text)
{
    // A missing content counts as blank.
    if (!text)
        return true;
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

void DropBlankTextNodes(xmlNode* node)
{
    for (xmlNode* child = node->children; child;) {
        // Taken before the node may be freed.
        xmlNode* next = child->next;
        // Whitespace-only text is removed at every depth, including the only text of an element
        // such as <a> </a>, whose Text() then reads as "".
        if (child->type == XML_TEXT_NODE && IsXmlBlank(child->content)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            DropBlankTextNodes(child);
        }
        child = next;
    }
}

// Collects text and CDATA below the node; entity references are not followed, so the content of an
// entity declared in a document's DTD never shows up (nor grows exponentially).
void CollectText(const xmlNode* node, std::string& out)
{
    for (const xmlNode* child = node->children; child; child = child->next) {
        // Comments and processing instructions add nothing. Child elements add their text in
        // document order, so <a>x<b>y</b>z</a> gives "xyz".
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            out += S(child->content);
        else if (child->type == XML_ELEMENT_NODE)
            CollectText(child, out);
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is malformed.
std::size_t DecodeUtf8(const std::string& text, std::size_t i, char32_t& cp)
{
    // i must be below text.size(); the continuation bytes are read only after the length check
    // below.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char c = b(0);
    std::size_t len;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        // A continuation byte, or a byte from 0xF8 to 0xFF, in the first place is malformed.
        return 0;
    }
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Rejects overlong forms (C0 80 would give 0, below the minimum of 0x80), values beyond
    // U+10FFFF and UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// A comment may not contain "--" nor end with "-". It carries no value, so what XML cannot hold is left out.
std::string CommentSafeText(std::string text)
{
    // Each refused character is erased along with the continuation bytes after its first byte. The
    // search restarts after every erase, because the offsets shift.
    for (std::size_t at = FindForbiddenXmlCharacter(text); at != std::string::npos;
         at = FindForbiddenXmlCharacter(text)) {
        std::size_t length = 1;
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        text.erase(at, length);
    }
    std::string out;
    // No refused character is left for XmlSafeText to throw on; here it only replaces malformed
    // bytes.
    for (const char c : XmlSafeText(text)) {
        // A blank splits each pair of hyphens: "a--b" becomes "a- -b", and "---" becomes "- - -".
        if (c == '-' && !out.empty() && out.back() == '-')
            out += ' ';
        out += c;
    }
    // A final hyphen would run into the closing "-->"; the blank keeps them apart.
    if (!out.empty() && out.back() == '-')
        out += ' ';
    return out;
}

xmlNode* NewChildElement(xmlNode* parent, const std::string& name)
{
    if (!parent || parent->type != XML_ELEMENT_NODE)
        throw Exception("Element \"" + name + "\" lze přidat jen do elementu");
    CheckElementName(name);
    const TQName q = SplitQName(name);
    // Created with the local name and no namespace; each caller sets the namespace after the child
    // is linked.
    xmlNode* child = xmlNewDocNode(parent->doc, nullptr, X(q.Local), nullptr);
    if (!child)
        throw Exception("Element \"" + name + "\" nelze vytvořit");
    // Appended after the existing children.
    xmlAddChild(parent, child);
    return child;
}

// The element's way from the root: each element's place among the elements of its local name in document
// order, and how many of them the document holds now. Counted only when a value is refused.
std::vector<EXmlForbiddenCharacter::TStep> PathOf(const xmlNode* element)
{
    std::vector<const xmlNode*> chain;
    // Built root first, by inserting each ancestor at the front; the walk stops at the document
    // node.
    for (const xmlNode* n = element; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        chain.insert(chain.begin(), n);
    std::vector<EXmlForbiddenCharacter::TStep> path;
    for (const xmlNode* n : chain)
        path.push_back({S(n->name), 0, 0});
    if (chain.empty())
        return path;
    // Counts are kept by local name over the whole document rather than among siblings, and
    // prefixes are ignored.
    std::unordered_map<std::string, int> counts;
    // A preorder walk with an explicit stack; children are pushed in reverse so they pop in
    // document order. Example: in <a><r/><r><v/></r></a>, a value in v gives a as 0 of 1, r as 1
    // of 2 and v as 0 of 1.
    std::vector<const xmlNode*> pending = {chain.front()};
    while (!pending.empty()) {
        const xmlNode* n = pending.back();
        pending.pop_back();
        int& count = counts[S(n->name)];
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i] == n)
                path[i].Place = count;
        ++count;
        std::vector<const xmlNode*> children;
        for (const xmlNode* child = n->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
                children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    for (auto& step : path)
        step.Count = counts[step.Element];
    return path;
}

// The value as an element's text or attribute may hold it; a character XML cannot carry is refused naming
// the element and its place.
std::string CheckedText(const xmlNode* element, const std::string& attribute, const std::string& value)
{
    if (const std::size_t at = FindForbiddenXmlCharacter(value); at != std::string::npos)
        throw EXmlForbiddenCharacter(PathOf(element), attribute, value, at);
    return XmlSafeText(value);
}

} // namespace

std::string XmlSafeText(const std::string& text)
{
    if (const std::size_t at = FindForbiddenXmlCharacter(text); at != std::string::npos)
        throw EXmlForbiddenCharacter({}, "", text, at);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        // Example: a trailing "\xE2\x82" yields two U+FFFD, one per byte, because the truncated
        // lead byte and the bare continuation byte each fail on their own.
        const std::size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD for a byte that is not UTF-8
            ++i;
            continue;
        }
        // A well-formed sequence is copied byte for byte.
        out.append(text, i, len);
        i += len;
    }
    return out;
}

// ---- TXmlNode ----

TXmlNodeType TXmlNode::NodeType() const
{
    if (!FNode)
        return TXmlNodeType::Other;
    // Processing instructions, entity references and the document node all map to Other.
    switch (FNode->type) {
    case XML_ELEMENT_NODE:
        return TXmlNodeType::Element;
    case XML_TEXT_NODE:
        return TXmlNodeType::Text;
    case XML_CDATA_SECTION_NODE:
        return TXmlNodeType::CData;
    case XML_COMMENT_NODE:
        return TXmlNodeType::Comment;
    default:
        return TXmlNodeType::Other;
    }
}

std::string TXmlNode::NodeName() const
{
    if (!FNode)
        return {};
    if (FNode->type == XML_ELEMENT_NODE)
        return QualifiedName(FNode->name, FNode->ns);
    // A non-element gives libxml2's own node name, without a prefix.
    return S(FNode->name);
}

std::string TXmlNode::LocalName() const
{
    return FNode ? S(FNode->name) : std::string();
}

std::string TXmlNode::Prefix() const
{
    // Here only elements have a prefix and a namespace; other nodes, and elements in no namespace,
    // give "".
    return FNode && FNode->type == XML_ELEMENT_NODE && FNode->ns ? S(FNode->ns->prefix) : std::string();
}

std::string TXmlNode::NamespaceURI() const
{
    return FNode && FNode->type == XML_ELEMENT_NODE && FNode->ns ? S(FNode->ns->href) : std::string();
}

TXmlNode TXmlNode::AddChild(const std::string& name)
{
    xmlNode* child = NewChildElement(FNode, name);
    const TQName q = SplitQName(name);
    if (q.Prefix.empty()) {
        // An unprefixed child takes the parent's namespace as it is, prefix included: under "p:a"
        // bound to urn:x, AddChild("b") is written as "p:b".
        xmlSetNs(child, FNode->ns);
        return TXmlNode(child);
    }
    // Looked up from the parent, so only a binding declared on the parent or on an ancestor
    // counts.
    xmlNs* ns = FindNamespace(FNode, q.Prefix);
    if (!ns) {
        // The child is already linked; it is taken out and freed, so a failed call leaves the tree
        // as it was.
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        throw Exception("Prefix \"" + q.Prefix + "\" elementu \"" + name +
                        "\" nemá deklarovaný jmenný prostor");
    }
    xmlSetNs(child, ns);
    return TXmlNode(child);
}

TXmlNode TXmlNode::AddChild(const std::string& name, const std::string& namespaceUri)
{
    xmlNode* child = NewChildElement(FNode, name);
    try {
        BindNamespace(child, SplitQName(name).Prefix, namespaceUri);
    } catch (...) {
        // The same rollback as above, since BindNamespace runs after the child is linked.
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        throw;
    }
    return TXmlNode(child);
}

void TXmlNode::DeclareNamespace(const std::string& prefix, const std::string& uri)
{
    if (!FNode || FNode->type != XML_ELEMENT_NODE)
        throw Exception("Jmenný prostor lze deklarovat jen na elementu");
    // An empty prefix declares the default namespace; the declaration does not change the
    // element's own namespace.
    if (!prefix.empty() && xmlValidateNCName(X(prefix), 0) != 0)
        throw Exception("Prefix \"" + prefix + "\" není platný název XML");
    // Only this element's own declarations are compared, so a prefix bound on an ancestor may be
    // bound again here to another URI.
    for (xmlNs* ns = FNode->nsDef; ns; ns = ns->next) {
        if (S(ns->prefix) == prefix) {
            if (S(ns->href) == uri)
                return;
            throw Exception("Prefix \"" + prefix + "\" je na elementu \"" + NodeName() +
                            "\" už svázán s jiným jmenným prostorem");
        }
    }
    // A URI that holds a refused character raises EXmlForbiddenCharacter with an empty path.
    if (!xmlNewNs(FNode, X(XmlSafeText(uri)), prefix.empty() ? nullptr : X(prefix)))
        throw Exception("Jmenný prostor \"" + uri + "\" nelze deklarovat");
}

std::string TXmlNode::LookupNamespace(const std::string& prefix) const
{
    if (!FNode || FNode->type != XML_ELEMENT_NODE)
        return {};
    const xmlNs* ns = FindNamespace(FNode, prefix);
    return ns ? S(ns->href) : std::string();
}

void TXmlNode::SetAttribute(const std::string& name, const std::string& value)
{
    if (!FNode || FNode->type != XML_ELEMENT_NODE)
        throw Exception("Atribut \"" + name + "\" lze nastavit jen na elementu");
    // xmlValidateName accepts a colon, so "xsi:type" passes. Any name that starts with "xmlns" is
    // refused, because declarations go through DeclareNamespace.
    if (name.empty() || xmlValidateName(X(name), 0) != 0 || name.rfind("xmlns", 0) == 0)
        throw Exception("Název atributu \"" + name + "\" není platný název XML");
    // Checked before any change, so a refused value leaves an existing attribute untouched.
    const std::string safe = CheckedText(FNode, name, value);
    if (xmlAttr* existing = FindAttribute(FNode, name)) {
        // Replace the value in place, so that the attribute keeps its position.
        xmlFreeNodeList(existing->children);
        existing->children = nullptr;
        existing->last = nullptr;
        // The new text node is linked by hand, with its parent set to the attribute, because the
        // attribute's child list was emptied above.
        xmlNode* text = xmlNewDocText(FNode->doc, X(safe));
        existing->children = text;
        existing->last = text;
        text->parent = reinterpret_cast<xmlNode*>(existing);
        return;
    }
    // xmlNewNsProp stores the value as text (no entity parsing); escaping happens on save.
    if (!xmlNewNsProp(FNode, nullptr, X(name), X(safe)))
        throw Exception("Atribut \"" + name + "\" nelze nastavit");
}

std::string TXmlNode::Attribute(const std::string& name) const
{
    xmlAttr* attr = FindAttribute(FNode, name);
    // An absent attribute and an empty one both give ""; HasAttribute tells them apart.
    if (!attr)
        return {};
    std::string out;
    CollectText(reinterpret_cast<xmlNode*>(attr), out);
    return out;
}

bool TXmlNode::HasAttribute(const std::string& name) const
{
    return FindAttribute(FNode, name) != nullptr;
}

void TXmlNode::RemoveAttribute(const std::string& name)
{
    // Removing an absent attribute does nothing.
    if (xmlAttr* attr = FindAttribute(FNode, name))
        xmlRemoveProp(attr);
}

std::vector<std::pair<std::string, std::string>> TXmlNode::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> result;
    if (!FNode || FNode->type != XML_ELEMENT_NODE)
        return result;
    // Listed in stored order; namespace declarations live in nsDef and are not listed.
    for (xmlAttr* attr = FNode->properties; attr; attr = attr->next) {
        std::string value;
        CollectText(reinterpret_cast<xmlNode*>(attr), value);
        result.emplace_back(QualifiedName(attr->name, attr->ns), value);
    }
    return result;
}

void TXmlNode::SetText(const std::string& text)
{
    if (!FNode)
        throw Exception("Text nelze nastavit prázdnému uzlu");
    if (FNode->type != XML_ELEMENT_NODE) {
        // On a comment the text is made comment-safe. On a text or CDATA node it is checked, and a
        // refusal names the parent element's path.
        xmlNodeSetContent(FNode, X(FNode->type == XML_COMMENT_NODE ? CommentSafeText(text)
                                                                   : CheckedText(FNode->parent, "", text)));
        return;
    }
    const std::string safe = CheckedText(FNode, "", text);
    // Every child goes, child elements included, and no TXmlNode handle to them may be used
    // afterwards.
    xmlFreeNodeList(FNode->children);
    FNode->children = nullptr;
    FNode->last = nullptr;
    // An empty text leaves the element with no children at all.
    if (!safe.empty())
        xmlAddChild(FNode, xmlNewDocText(FNode->doc, X(safe)));
}

std::string TXmlNode::Text() const
{
    if (!FNode)
        return {};
    if (FNode->type != XML_ELEMENT_NODE)
        return S(FNode->content);
    std::string out;
    CollectText(FNode, out);
    return out;
}

void TXmlNode::AddComment(const std::string& text)
{
    if (!FNode || FNode->type != XML_ELEMENT_NODE)
        throw Exception("Komentář lze přidat jen do elementu");
    // Appended after the existing children. A comment never refuses a value; it drops what XML
    // cannot hold.
    xmlAddChild(FNode, xmlNewDocComment(FNode->doc, X(CommentSafeText(text))));
}

TXmlNode TXmlNode::Parent() const
{
    // The root's parent is the document node, so the root gives an empty node.
    if (!FNode || !FNode->parent || FNode->parent->type != XML_ELEMENT_NODE)
        return TXmlNode();
    return TXmlNode(FNode->parent);
}

TXmlNode TXmlNode::FirstChild() const
{
    // Only elements give children; for any other node the result is empty.
    return FNode && FNode->type == XML_ELEMENT_NODE ? TXmlNode(FNode->children) : TXmlNode();
}

TXmlNode TXmlNode::NextSibling() const
{
    // Any kind of node, so text and comments between elements are visited as well.
    return FNode ? TXmlNode(FNode->next) : TXmlNode();
}

std::vector<TXmlNode> TXmlNode::ChildNodes() const
{
    std::vector<TXmlNode> result;
    // Every child, text and comments included, in document order; ChildElements below keeps only
    // the elements.
    for (TXmlNode child = FirstChild(); child; child = child.NextSibling())
        result.push_back(child);
    return result;
}

std::vector<TXmlNode> TXmlNode::ChildElements() const
{
    std::vector<TXmlNode> result;
    for (TXmlNode child = FirstChild(); child; child = child.NextSibling())
        if (child.IsElement())
            result.push_back(child);
    return result;
}

TXmlNode TXmlNode::FindChild(const std::string& name) const
{
    for (TXmlNode child = FirstChild(); child; child = child.NextSibling())
        if (child.IsElement() && child.NodeName() == name)
            return child;
    return TXmlNode();
}

// ---- TXmlDocument ----

void TXmlDocDeleter::operator()(_xmlDoc* doc) const noexcept
{
    // Frees the document and every node in it, so no TXmlNode into it may outlive the document.
    xmlFreeDoc(doc);
}

TXmlDocument::TXmlDocument(const std::string& version, const std::string& encoding)
{
    XmlEnsureInitialised();
    FDoc.reset(xmlNewDoc(X(version)));
    if (!FDoc)
        throw Exception("Dokument XML nelze vytvořit");
    // Element and attribute names are kept once in the document's dictionary instead of a copy per node:
    // a filing repeats the same few hundred names thousands of times. The document frees it.
    FDoc->dict = xmlDictCreate();
    // SetEncoding turns an empty encoding into "UTF-8".
    SetEncoding(encoding);
}

std::string TXmlDocument::Version() const
{
    return S(FDoc->version);
}

std::string TXmlDocument::Encoding() const
{
    // A document with no stored encoding reads as UTF-8.
    return FDoc->encoding ? S(FDoc->encoding) : std::string("UTF-8");
}

void TXmlDocument::SetEncoding(const std::string& encoding)
{
    if (FDoc->encoding)
        xmlFree(const_cast<xmlChar*>(FDoc->encoding));
    // The name is stored as given and is only tested when a save uses it.
    FDoc->encoding = xmlStrdup(X(encoding.empty() ? std::string("UTF-8") : encoding));
}

TXmlNode TXmlDocument::CreateDocumentElement(const std::string& qualifiedName,
                                             const std::string& namespaceUri)
{
    CheckElementName(qualifiedName);
    const TQName q = SplitQName(qualifiedName);
    xmlNode* root = xmlNewDocNode(FDoc.get(), nullptr, X(q.Local), nullptr);
    if (!root)
        throw Exception("Element \"" + qualifiedName + "\" nelze vytvořit");
    try {
        // Passed through XmlSafeText, so a forbidden character in the URI raises
        // EXmlForbiddenCharacter before anything is bound.
        if (!namespaceUri.empty())
            BindNamespace(root, q.Prefix, XmlSafeText(namespaceUri));
        else if (!q.Prefix.empty())
            throw Exception("Prefix \"" + q.Prefix + "\" elementu \"" + qualifiedName +
                            "\" nemá jmenný prostor");
    } catch (...) {
        // The root is not yet linked into the document, so freeing it leaves the document as it
        // was.
        xmlFreeNode(root);
        throw;
    }
    // Any previous root, and everything below it, is freed; handles into the old tree must not be
    // used afterwards.
    if (xmlNode* old = xmlDocSetRootElement(FDoc.get(), root))
        xmlFreeNode(old);
    return TXmlNode(root);
}

TXmlNode TXmlDocument::DocumentElement() const
{
    return TXmlNode(xmlDocGetRootElement(FDoc.get()));
}

namespace {

// Where a save's bytes go: libxml2 hands them over in small pieces, which are gathered into large writes.
struct TSaveTarget
{
    int Fd = -1; // the file, or -1 to gather into Text
    std::string* Text = nullptr;
    // Bytes gathered for the file until Flush; unused when gathering into Text.
    std::string Buffer;
    // The errno of a failed write, or 0 while none has failed; SaveToFile reads it.
    int Errno = 0;

    bool Flush()
    {
        std::size_t written = 0;
        // Loops over partial writes and retries a write that a signal cut short.
        while (written < Buffer.size()) {
            const ssize_t n = ::write(Fd, Buffer.data() + written, Buffer.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                Errno = errno;
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
        Buffer.clear();
        return true;
    }

    // libxml2's output callback. It returns length on success and -1 on failure, and the -1 makes
    // the save fail.
    static int Write(void* context, const char* bytes, int length)
    {
        auto& target = *static_cast<TSaveTarget*>(context);
        const auto size = static_cast<std::size_t>(length);
        if (target.Fd < 0) {
            target.Text->append(bytes, size);
            return length;
        }
        constexpr std::size_t BufferSize = 256 * 1024;
        // Flushes before a piece would push the buffer past 256 KiB. A piece larger than that
        // still goes whole into the emptied buffer, so once in a while the buffer exceeds the
        // size.
        if (target.Buffer.size() + size > BufferSize && !target.Flush())
            return -1;
        target.Buffer.append(bytes, size);
        return length;
    }
};

} // namespace

void TXmlDocument::SaveThrough(int (*write)(void* context, const char* bytes, int length),
                               void* context) const
{
    TXmlErrorCapture errors;
    const std::string encoding = Encoding();
    // UTF-8, the document's own form, goes out as it stands; the declaration still names the encoding.
    const bool utf8 = SameTextAscii(encoding, "UTF-8");
    // A null encoder name makes libxml2 write its UTF-8 as it stands; any other name is converted
    // by libxml2. XML_SAVE_FORMAT indents the output.
    xmlSaveCtxtPtr save =
        xmlSaveToIO(write, nullptr, context, utf8 ? nullptr : encoding.c_str(), XML_SAVE_FORMAT);
    const bool saved = save && xmlSaveDoc(save, FDoc.get()) >= 0;
    // Closing is tried whenever the context exists, even after a failed save, so the context is
    // always released. The close also flushes libxml2's own buffer, so a write failure can surface
    // only here.
    const bool closed = save && xmlSaveClose(save) >= 0;
    // The message quotes the first error TXmlErrorCapture recorded during the call, if there was
    // one.
    if (!saved || !closed)
        throw Exception("Dokument XML nelze zapsat v kódování " + encoding +
                        (errors.HasError() ? ": " + errors.First().Message : std::string()));
}

std::string TXmlDocument::SaveToString() const
{
    std::string text;
    TSaveTarget target;
    target.Text = &text;
    // With no Fd, each piece is appended to text at once and nothing is buffered.
    SaveThrough(&TSaveTarget::Write, &target);
    return text;
}

void TXmlDocument::SaveToFile(const std::string& path) const
{
    WriteFileAtomicallyThrough(path, [this](int fd) {
        TSaveTarget target;
        target.Fd = fd;
        // A throw caused by a failed write is swallowed, so the callback can return false with
        // that write's errno. Any other save error, such as one from the encoding, propagates.
        try {
            SaveThrough(&TSaveTarget::Write, &target);
        } catch (const Exception&) {
            if (target.Errno == 0)
                throw;
        }
        // The final Flush writes what is still buffered; without it, up to 256 KiB at the end
        // would be missing from the file.
        const bool ok = target.Errno == 0 && target.Flush();
        // Read after the final Flush, so a failure there is reported with its own errno.
        errno = target.Errno;
        return ok;
    });
}

void TXmlDocument::LoadFromString(const std::string& bytes, const std::string& sourceName)
{
    TXmlErrorCapture errors;
    // No XML_PARSE_NOENT (entities stay references), no DTD loading, never the network.
    TXmlDocPtr doc(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET));
    // A document with no root element, such as empty input, is refused like a parse error.
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        const TXmlError& e = errors.First();
        throw Exception("Soubor " + sourceName + " neobsahuje platné XML (řádek " + std::to_string(e.Line) +
                        ": " + (errors.HasError() ? e.Message : std::string("prázdný dokument")) + ")");
    }
    // Done before the document is adopted, so FDoc never holds the blank text.
    DropBlankTextNodes(xmlDocGetRootElement(doc.get()));
    FDoc = std::move(doc);
    // A source without an encoding declaration is marked UTF-8, which a later save then declares.
    if (!FDoc->encoding)
        SetEncoding("UTF-8");
}

void TXmlDocument::LoadFromFile(const std::string& path)
{
    // The path also serves as the source name in the error message.
    LoadFromString(ReadFileBytes(path), path);
}
