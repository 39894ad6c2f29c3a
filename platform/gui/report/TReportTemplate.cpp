#include "platform/gui/report/TReportTemplate.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <unistd.h>

#include <cerrno>

namespace {

const QString RootName = QStringLiteral("TfrxReport");

std::unique_ptr<TReportElement> NewRoot()
{
    auto root = std::make_unique<TReportElement>(RootName);
    root->SetAttribute("Version", "6.0");
    return root;
}

void CollectNames(const TReportElement& element, QStringList& names)
{
    if (element.HasAttribute("Name"))
        names << element.Attribute("Name");
    for (const auto& child : element.Children())
        CollectNames(*child, names);
}

void WriteElement(QXmlStreamWriter& writer, const TReportElement& element)
{
    writer.writeStartElement(element.Name());
    for (const auto& [name, value] : element.Attributes())
        writer.writeAttribute(name, value);
    // A carriage return written as itself would read back as a line feed: it goes as a reference.
    const QStringList parts = element.Text().split('\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            writer.writeCharacters(parts[i]);
    }
    for (const auto& child : element.Children())
        WriteElement(writer, *child);
    writer.writeEndElement();
}

QString TooLarge(qint64 size)
{
    return QStringLiteral("Šablona reportu má %1 MB, víc než největších %2 MB, které se čtou")
        .arg((size + 1024 * 1024 - 1) / (1024 * 1024))
        .arg(MaxTemplateBytes / (1024 * 1024));
}

} // namespace

TReportTemplate::TReportTemplate() : FRoot(NewRoot()) {}

TReportTemplate::TReportTemplate(const TReportTemplate& other)
    : FRoot(std::make_unique<TReportElement>(*other.FRoot))
{
}

TReportTemplate& TReportTemplate::operator=(const TReportTemplate& other)
{
    if (this != &other)
        FRoot = std::make_unique<TReportElement>(*other.FRoot);
    return *this;
}

void TReportTemplate::Clear()
{
    FRoot = NewRoot();
}

bool TReportTemplate::LoadFromBytes(const QByteArray& bytes, QString& error)
{
    Clear();
    if (bytes.size() > MaxTemplateBytes) {
        error = TooLarge(bytes.size());
        return false;
    }
    int elements = 0;
    // QXmlStreamReader resolves no external entities and reads no DTD from outside, so a template
    // cannot make the program open files or the network.
    QXmlStreamReader reader(bytes);
    std::unique_ptr<TReportElement> root;
    TReportElement* current = nullptr;
    int depth = 0;
    // Blanks between elements are the file's indentation; in an element without children they are text.
    QString blanks;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > MaxTemplateDepth) {
                error = QStringLiteral("Šablona reportu je na řádku %1 vnořena hlouběji než %2 úrovní")
                            .arg(reader.lineNumber())
                            .arg(MaxTemplateDepth);
                return false;
            }
            if (++elements > MaxTemplateElements) {
                error = QStringLiteral("Šablona reportu má na řádku %1 více než %2 prvků")
                            .arg(reader.lineNumber())
                            .arg(MaxTemplateElements);
                return false;
            }
            blanks.clear();
            auto element = std::make_unique<TReportElement>(reader.name().toString());
            for (const auto& a : reader.attributes())
                element->SetAttribute(a.qualifiedName().toString(), a.value().toString());
            if (!current) {
                if (element->Name() != RootName) {
                    error = QStringLiteral("Šablona reportu nemá kořenový prvek TfrxReport, ale %1")
                                .arg(element->Name());
                    return false;
                }
                root = std::move(element);
                current = root.get();
            } else {
                current = current->InsertChild(std::move(element));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (current && current->Children().empty())
                current->SetText(current->Text() + blanks);
            blanks.clear();
            current = current ? current->Parent() : nullptr;
        } else if (token == QXmlStreamReader::Characters && current) {
            if (reader.isWhitespace()) {
                blanks += reader.text();
            } else {
                current->SetText(current->Text() + blanks + reader.text().toString());
                blanks.clear();
            }
        }
    }
    if (reader.hasError()) {
        error = QStringLiteral("Šablona reportu není platné XML (řádek %1): %2")
                    .arg(reader.lineNumber())
                    .arg(reader.errorString());
        return false;
    }
    if (!root) {
        error = QStringLiteral("Šablona reportu je prázdná");
        return false;
    }
    FRoot = std::move(root);
    return true;
}

bool TReportTemplate::LoadFromFile(const QString& path, QString& error)
{
    QFile file;
    try {
        const int fd = OpenRegularFileForReading(QFile::encodeName(path).toStdString());
        if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            const QString reason =
                fd < 0 ? QString::fromStdString(SystemErrorText(errno)) : file.errorString();
            if (fd >= 0)
                ::close(fd);
            Clear();
            error = QStringLiteral("Šablonu reportu %1 nelze otevřít: %2").arg(path, reason);
            return false;
        }
    } catch (const Exception& e) {
        Clear();
        error = QString::fromStdString(e.what());
        return false;
    }
    // Refused before it is read: a huge file must not be taken into memory first.
    if (file.size() > MaxTemplateBytes) {
        Clear();
        error = path + ": " + TooLarge(file.size());
        return false;
    }
    const bool ok = LoadFromBytes(file.read(MaxTemplateBytes + 1), error);
    if (!ok)
        error = path + ": " + error;
    return ok;
}

QByteArray TReportTemplate::SaveToBytes() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"), false);
    WriteElement(writer, *FRoot);
    writer.writeEndDocument();
    return bytes;
}

void TReportTemplate::SaveToFile(const QString& path) const
{
    // Written beside and renamed over, so a failed save never leaves half a template.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Šablonu reportu %1 nelze uložit: %2")
                            .arg(path, file.errorString())
                            .toStdString());
    file.write(SaveToBytes());
    if (!file.commit())
        throw Exception(QStringLiteral("Šablonu reportu %1 nelze uložit: %2")
                            .arg(path, file.errorString())
                            .toStdString());
}

TReportTemplate TReportTemplate::NewWithA4Page()
{
    TReportTemplate t;
    TReportElement* page = t.Root().AddChild("TfrxReportPage");
    page->SetAttribute("Name", "Page1");
    page->SetAttribute("PaperWidth", "210");
    page->SetAttribute("PaperHeight", "297");
    page->SetAttribute("PaperSize", "9");
    page->SetAttribute("LeftMargin", "10");
    page->SetAttribute("RightMargin", "10");
    page->SetAttribute("TopMargin", "10");
    page->SetAttribute("BottomMargin", "10");
    page->SetAttribute("Orientation", "poPortrait");
    return t;
}

std::vector<TReportElement*> TReportTemplate::Pages() const
{
    std::vector<TReportElement*> pages;
    for (const auto& child : FRoot->Children())
        if (child->Name() == "TfrxReportPage")
            pages.push_back(child.get());
    return pages;
}

QString TReportTemplate::UniqueName(const QString& prefix) const
{
    QStringList names;
    CollectNames(*FRoot, names);
    for (int i = 1;; ++i) {
        const QString candidate = prefix + QString::number(i);
        if (!names.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
}
