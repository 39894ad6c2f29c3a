/*
 * A report template tree node holding a name, an ordered list of name/value attributes, text, and
 * children. Children are owned through unique_ptr and point back to this node through FParent.
 * Copying deep-copies the children and reparents them through InsertChild. Attribute lookups are
 * linear and take the first match. Numbers are written by FormatReportNumber and read by
 * ParseReportNumber.
 */
#include "platform/gui/report/TReportElement.h"

#include <algorithm>
#include <cmath>

TReportElement::TReportElement(QString name) : FName(std::move(name)) {}

// FParent is not copied from other. Only the cloned children are attached, to this copy, by
// InsertChild.
TReportElement::TReportElement(const TReportElement& other)
    : FName(other.FName), FAttributes(other.FAttributes), FText(other.FText)
{
    for (const auto& child : other.FChildren)
        InsertChild(std::make_unique<TReportElement>(*child));
}

TReportElement& TReportElement::operator=(const TReportElement& other)
{
    if (this == &other)
        return *this;
    FName = other.FName;
    FAttributes = other.FAttributes;
    FText = other.FText;
    FChildren.clear();
    for (const auto& child : other.FChildren)
        InsertChild(std::make_unique<TReportElement>(*child));
    return *this;
}

TReportElement::~TReportElement()
{
    // Freed from a list rather than by recursion, so that no depth of tree can exhaust the stack.
    std::vector<std::unique_ptr<TReportElement>> pending = std::move(FChildren);
    while (!pending.empty()) {
        std::unique_ptr<TReportElement> element = std::move(pending.back());
        pending.pop_back();
        // Each popped element hands its children to the list before it dies. Clearing its emptied
        // pointers leaves its own destructor nothing to walk.
        for (auto& child : element->FChildren)
            pending.push_back(std::move(child));
        element->FChildren.clear();
    }
}

bool TReportElement::HasAttribute(const QString& name) const
{
    return std::any_of(FAttributes.begin(), FAttributes.end(),
                       [&](const TAttribute& a) { return a.first == name; });
}

QString TReportElement::Attribute(const QString& name, const QString& defaultValue) const
{
    for (const auto& a : FAttributes)
        if (a.first == name)
            return a.second;
    return defaultValue;
}

void TReportElement::SetAttribute(const QString& name, const QString& value)
{
    // An existing name is updated in place and keeps its position; a new name is appended at the
    // end.
    for (auto& a : FAttributes)
        if (a.first == name) {
            a.second = value;
            return;
        }
    FAttributes.emplace_back(name, value);
}

void TReportElement::RemoveAttribute(const QString& name)
{
    std::erase_if(FAttributes, [&](const TAttribute& a) { return a.first == name; });
}

double TReportElement::Number(const QString& name, double defaultValue) const
{
    double value = 0;
    // A missing attribute or one that does not parse gives defaultValue.
    return ParseReportNumber(Attribute(name), value) ? value : defaultValue;
}

int TReportElement::Integer(const QString& name, int defaultValue) const
{
    bool ok = false;
    // This is a plain decimal integer parse, so "1.5" or "" falls back to defaultValue.
    const int value = Attribute(name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool TReportElement::Flag(const QString& name, bool defaultValue) const
{
    const QString text = Attribute(name).trimmed();
    // "True" and "False" are accepted in any case, as are "1" and "0". Anything else gives the
    // default.
    if (text.compare("True", Qt::CaseInsensitive) == 0 || text == "1")
        return true;
    if (text.compare("False", Qt::CaseInsensitive) == 0 || text == "0")
        return false;
    return defaultValue;
}

void TReportElement::SetNumber(const QString& name, double value)
{
    SetAttribute(name, FormatReportNumber(value));
}

void TReportElement::SetFlag(const QString& name, bool value)
{
    SetAttribute(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

TReportElement* TReportElement::InsertChild(std::unique_ptr<TReportElement> child, int index)
{
    // The parent link is set before ownership moves into the list.
    child->FParent = this;
    TReportElement* raw = child.get();
    // Any index out of range, including the default negative one, appends the child.
    if (index < 0 || index >= static_cast<int>(FChildren.size()))
        FChildren.push_back(std::move(child));
    else
        FChildren.insert(FChildren.begin() + index, std::move(child));
    return raw;
}

TReportElement* TReportElement::AddChild(const QString& name)
{
    return InsertChild(std::make_unique<TReportElement>(name));
}

std::unique_ptr<TReportElement> TReportElement::TakeChild(const TReportElement* child)
{
    const int index = IndexOf(child);
    // A pointer that is not a direct child gives nullptr and leaves the tree unchanged. On success
    // the caller owns the returned node, which no longer has a parent.
    if (index < 0)
        return nullptr;
    std::unique_ptr<TReportElement> taken = std::move(FChildren[static_cast<size_t>(index)]);
    FChildren.erase(FChildren.begin() + index);
    taken->FParent = nullptr;
    return taken;
}

int TReportElement::IndexOf(const TReportElement* child) const
{
    for (size_t i = 0; i < FChildren.size(); ++i)
        if (FChildren[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

TReportElement* TReportElement::FindChild(const QString& elementName) const
{
    for (const auto& child : FChildren)
        if (child->FName == elementName)
            return child.get();
    return nullptr;
}

TReportElement* TReportElement::FindByName(const QString& name)
{
    // The search is recursive and depth-first: this node first, then each child's subtree in
    // order, and the first match wins.
    if (Attribute("Name") == name)
        return this;
    for (const auto& child : FChildren)
        if (TReportElement* found = child->FindByName(name))
            return found;
    return nullptr;
}

QString FormatReportNumber(double value)
{
    // NaN and infinities are stored as "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The value is printed with six decimals and then stripped of trailing zeros and the point.
    // For example, 2.5 gives "2.5", 3 gives "3", and -0.0000001 gives "-0", which becomes "0".
    QString text = QString::number(value, 'f', 6);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == "-0")
        text = "0";
    return text;
}

bool ParseReportNumber(const QString& text, double& value)
{
    QString t = text.trimmed();
    // Commas become points, so "1,5" reads as 1.5. "1,234.5" turns into "1.234.5" and fails.
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    // value is written only on success, so a caller's default survives a failed parse.
    value = v;
    return true;
}
