#include "platform/gui/report/TReportTemplate.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/files/SystemError.h"
#include "platform/core/types/Exception.h"
#include "platform/gui/report/XmlReadErrorText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <unistd.h>

#include <cerrno>
#include <utility>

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

// The template's text as QXmlStreamReader would decode it: by its byte-order mark or the UTF-16 or UTF-32
// form of its first "<", else in the encoding its declaration names, else as UTF-8. decoded is false when the
// encoding is unknown or the bytes are not in it (what could be read is given).
QString DecodeTemplate(const QByteArray& bytes, bool& decoded)
{
    QStringDecoder decoder;
    if (const auto found = QStringConverter::encodingForData(bytes, u'<')) {
        decoder = QStringDecoder(*found);
    } else {
        static const QRegularExpression declaration(
            QStringLiteral(R"(^<\?xml\s[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
        const auto m = declaration.match(QString::fromLatin1(bytes.left(256)));
        decoder = m.hasMatch() ? QStringDecoder(m.captured(1).toLatin1().constData())
                               : QStringDecoder(QStringDecoder::Utf8);
    }
    if (!decoder.isValid()) {
        decoded = false;
        return {};
    }
    QString text = decoder.decode(bytes);
    decoded = !decoder.hasError();
    return text;
}

// QXmlStreamReader compares each attribute of an element with every one before it, so that an element of a
// million attributes would be read for hours: such an element is found first. Its line, or 0.
qint64 LineOfCrowdedElement(QStringView text)
{
    // Comments, character data and processing instructions hold no attributes and are passed whole.
    static const std::pair<QStringView, QStringView> passed[] = {
        {u"<!--", u"-->"}, {u"<![CDATA[", u"]]>"}, {u"<?", u"?>"}};
    qint64 line = 1, tagLine = 0;
    int attributes = 0;
    bool inTag = false;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            ++line;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'<') {
            inTag = true;
            attributes = 0;
            tagLine = line;
            for (const auto& [open, close] : passed) {
                if (!text.sliced(i).startsWith(open))
                    continue;
                const qsizetype end = text.indexOf(close, i + open.size());
                if (end < 0)
                    return 0; // the reader names the unfinished part
                line += text.sliced(i, end - i).count(u'\n');
                i = end + close.size() - 1;
                inTag = false;
                break;
            }
        } else if (inTag && (c == u'"' || c == u'\'')) {
            quote = c;
        } else if (inTag && c == u'>') {
            inTag = false;
        } else if (inTag && c == u'=' && ++attributes > MaxTemplateAttributes) {
            return tagLine;
        }
    }
    return 0;
}

// Where the text has a character XML 1.0 cannot hold (a control character, a half of a surrogate pair,
// U+FFFE or U+FFFF), or -1.
qsizetype NonXmlCharAt(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == '\t' || c == '\n' || c == '\r' || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QString CodeOf(QChar c)
{
    return "U+" + QString::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
}

QString NonXmlChar(QChar c, qint64 line)
{
    return QStringLiteral(
               "Šablona reportu má na řádku %1 znak %2, který XML nepřipouští; soubor je poškozený "
               "nebo v jiném kódování, než uvádí")
        .arg(line)
        .arg(CodeOf(c));
}

// The first element whose name, attributes or text hold a character XML cannot carry, named as the clerk
// knows it; empty when there is none.
QString Uncarried(const TReportElement& e)
{
    const QString who = e.HasAttribute("Name") ? QStringLiteral("objekt %1").arg(e.Attribute("Name"))
                                               : QStringLiteral("prvek %1").arg(e.Name());
    const auto named = [&](const QString& where, QStringView text) {
        const qsizetype bad = NonXmlCharAt(text);
        return QStringLiteral("%1 má %2 znak %3, který XML nepřipouští; opravte jej")
            .arg(who, where, CodeOf(text[bad]));
    };
    if (NonXmlCharAt(e.Name()) >= 0)
        return named(QStringLiteral("v názvu"), e.Name());
    for (const auto& [name, value] : e.Attributes()) {
        if (NonXmlCharAt(name) >= 0)
            return named(QStringLiteral("v názvu atributu"), name);
        if (NonXmlCharAt(value) >= 0)
            return named(QStringLiteral("v atributu %1").arg(name), value);
    }
    if (NonXmlCharAt(e.Text()) >= 0)
        return named(QStringLiteral("v textu"), e.Text());
    for (const auto& child : e.Children())
        if (QString found = Uncarried(*child); !found.isEmpty())
            return found;
    return {};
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
    bool decoded = false;
    const QString text = DecodeTemplate(bytes, decoded);
    // A character XML cannot hold (a half of a surrogate pair from a UTF-16 or UTF-7 file) would be read as
    // "?" or written back into a file that no longer reads: it is refused here, naming its line.
    if (const qsizetype bad = NonXmlCharAt(text); bad >= 0) {
        error = NonXmlChar(text[bad], 1 + QStringView(text).first(bad).count(u'\n'));
        return false;
    }
    if (const qint64 line = LineOfCrowdedElement(text); line > 0) {
        error = QStringLiteral("Šablona reportu má na řádku %1 prvek s více než %2 atributy")
                    .arg(line)
                    .arg(MaxTemplateAttributes);
        return false;
    }
    int elements = 0;
    // QXmlStreamReader resolves no external entities and reads no DTD from outside, so a template
    // cannot make the program open files or the network. Bytes that did not decode go to it as they are,
    // so that it names the place.
    QXmlStreamReader reader;
    if (decoded)
        reader.addData(text);
    else
        reader.addData(bytes);
    std::unique_ptr<TReportElement> root;
    TReportElement* current = nullptr;
    // The text of each open element, set when it ends: text split by comments or references arrives in
    // many pieces, and joining each to all before it would take time growing with their square.
    std::vector<QString> texts;
    // Blanks between elements are the file's indentation; in an element without children they are text.
    QString blanks;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (static_cast<int>(texts.size()) >= MaxTemplateDepth) {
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
            texts.emplace_back();
        } else if (token == QXmlStreamReader::EndElement) {
            if (current) {
                if (current->Children().empty())
                    texts.back() += blanks;
                current->SetText(texts.back());
                texts.pop_back();
                current = current->Parent();
            }
            blanks.clear();
        } else if (token == QXmlStreamReader::Characters && current) {
            if (reader.isWhitespace()) {
                blanks += reader.text();
            } else {
                texts.back() += blanks;
                texts.back() += reader.text();
                blanks.clear();
            }
        }
    }
    if (reader.hasError()) {
        error = QStringLiteral("Šablona reportu není platné XML (řádek %1, sloupec %2): %3")
                    .arg(reader.lineNumber())
                    .arg(reader.columnNumber())
                    .arg(XmlReadErrorText(reader));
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

bool TReportTemplate::WriteXml(QByteArray& bytes, QString& reason) const
{
    bytes.clear();
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"), false);
    WriteElement(writer, *FRoot);
    writer.writeEndDocument();
    // A character the writer cannot carry leaves it writing on as if nothing happened ("</>" for every
    // end tag after a half surrogate pair): such bytes are never used.
    if (!writer.hasError())
        return true;
    bytes.clear();
    reason = Uncarried(*FRoot);
    if (reason.isEmpty())
        reason = QStringLiteral("zápis XML selhal");
    return false;
}

QByteArray TReportTemplate::SaveToBytes() const
{
    QByteArray bytes;
    QString reason;
    if (!WriteXml(bytes, reason))
        throw Exception(QStringLiteral("Šablonu reportu nelze uložit: %1").arg(reason).toStdString());
    return bytes;
}

void TReportTemplate::SaveToFile(const QString& path) const
{
    // Made whole before the file is touched: a template the writer refuses leaves the file as it was.
    QByteArray bytes;
    QString reason;
    if (!WriteXml(bytes, reason))
        throw Exception(QStringLiteral("Šablonu reportu %1 nelze uložit: %2; soubor zůstal, jak byl")
                            .arg(path, reason)
                            .toStdString());
    // Written beside and renamed over, so a failed save never leaves half a template.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Šablonu reportu %1 nelze uložit: %2")
                            .arg(path, file.errorString())
                            .toStdString());
    file.write(bytes);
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
