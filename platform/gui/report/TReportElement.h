#pragma once
// TReportElement: one element of a report template with its attributes in file order and its children.
// Every element and attribute is kept, known or not, so that a template is written back as it was read.
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TReportElement
{
public:
    using TAttribute = std::pair<QString, QString>;

    explicit TReportElement(QString name = {});
    TReportElement(const TReportElement& other); // deep copy, children included
    TReportElement& operator=(const TReportElement& other);
    ~TReportElement();

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }

    bool HasAttribute(const QString& name) const;
    QString Attribute(const QString& name, const QString& defaultValue = {}) const;
    /// Replaces the value in place, or appends the attribute when the element has none of that name.
    void SetAttribute(const QString& name, const QString& value);
    void RemoveAttribute(const QString& name);
    const std::vector<TAttribute>& Attributes() const { return FAttributes; }

    /// Typed reads: the default when the attribute is missing or not of the kind asked for.
    double Number(const QString& name, double defaultValue) const;
    int Integer(const QString& name, int defaultValue) const;
    bool Flag(const QString& name, bool defaultValue) const;
    void SetNumber(const QString& name, double value);
    void SetFlag(const QString& name, bool value);

    /// Character content (templates rarely have any, but it is kept).
    const QString& Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }

    TReportElement* Parent() const { return FParent; }
    const std::vector<std::unique_ptr<TReportElement>>& Children() const { return FChildren; }
    /// Inserts at index (-1 or past the end: appends) and returns the child.
    TReportElement* InsertChild(std::unique_ptr<TReportElement> child, int index = -1);
    TReportElement* AddChild(const QString& name);
    std::unique_ptr<TReportElement> TakeChild(const TReportElement* child);
    int IndexOf(const TReportElement* child) const;
    /// First direct child with this element name, or nullptr.
    TReportElement* FindChild(const QString& elementName) const;
    /// This element or a descendant whose attribute "Name" is name, or nullptr.
    TReportElement* FindByName(const QString& name);

private:
    QString FName;
    std::vector<TAttribute> FAttributes;
    QString FText;
    std::vector<std::unique_ptr<TReportElement>> FChildren;
    TReportElement* FParent = nullptr;
};

/// Shortest plain decimal text of a template number ("18.89765", "0", "-2.5"), never an exponent.
QString FormatReportNumber(double value);
/// Reads a template number written with "." or ","; false when the text is not one.
bool ParseReportNumber(const QString& text, double& value);
