#pragma once
// TReportTemplate: a report template (".fr3", an XML document whose root is "TfrxReport") as a tree of
// elements; reads and writes the XML, keeping elements and attributes the engine does not know.
#include "platform/gui/report/TReportElement.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TReportTemplate
{
public:
    TReportTemplate(); // empty: a root "TfrxReport" with no pages
    TReportTemplate(const TReportTemplate& other);
    TReportTemplate& operator=(const TReportTemplate& other);

    /// Parses the XML; on failure the template is left empty and error holds one line naming the fault (and
    /// its line): not XML, too large or deep, or a text XML cannot carry, so that what loads also saves.
    bool LoadFromBytes(const QByteArray& bytes, QString& error);
    bool LoadFromFile(const QString& path, QString& error);
    /// UTF-8 XML with its declaration, two blanks of indentation per level. Throws Exception naming the
    /// object when a text holds a character XML cannot carry (put there by an edit, never by reading).
    QByteArray SaveToBytes() const;
    /// Throws Exception when the file cannot be written; the file is then as it was.
    void SaveToFile(const QString& path) const;

    /// A template with one A4 portrait page (margins 10 mm) and nothing on it.
    static TReportTemplate NewWithA4Page();

    void Clear();
    TReportElement& Root() { return *FRoot; }
    const TReportElement& Root() const { return *FRoot; }
    /// The printable pages ("TfrxReportPage") in file order.
    std::vector<TReportElement*> Pages() const;
    /// A component name not yet used in the template: prefix followed by the lowest free number.
    QString UniqueName(const QString& prefix) const;

private:
    /// False with the reason when the writer refused a text; bytes are then empty.
    bool WriteXml(QByteArray& bytes, QString& reason) const;

    std::unique_ptr<TReportElement> FRoot;
};

/// Templates nest a few levels (report, page, band, object, its lists); a file nested deeper is refused.
constexpr int MaxTemplateDepth = 64;
/// The largest template read, in bytes and in elements: far above any real one (the shipped ones stay
/// under 110 kB and 300 elements), low enough that reading and preparing one cannot exhaust the memory.
constexpr qint64 MaxTemplateBytes = 16 * 1024 * 1024;
constexpr int MaxTemplateElements = 50'000;
/// The most attributes one element may have (the shipped templates have at most 20): the XML reader compares
/// each attribute with all before it, so an element of very many would take hours to read.
constexpr int MaxTemplateAttributes = 256;

/// Screen units of a template are pixels at 96 per inch.
constexpr double ReportUnitsPerMm = 96.0 / 25.4;
