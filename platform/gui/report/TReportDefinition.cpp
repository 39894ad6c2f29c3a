/*
 * Reads a template's element tree into page, band and object definitions. ReadPageDef reads the
 * page's attributes, then each band child through ReadBandDef, which reads its objects through
 * ReadObjectDef; objects and bands it cannot print are listed with a readable kind name. Missing
 * attributes take defaults, and conditions, filters, variables, highlights and file links are
 * parsed with the template's variable names. Colours, fonts, frames and Delphi sets are decoded
 * from their written forms. Pictures are read from hex data, written as hex, and loaded from files
 * only inside the program folder or a folder set for the current thread by TPictureDataFolder.
 */
#include "platform/gui/report/TReportDefinition.h"

#include "platform/core/files/FileSystem.h"
#include "platform/gui/report/TReportElement.h"
#include "platform/gui/report/TReportTemplate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

struct TBandName
{
    const char* Element;
    TBandKind Kind;
};

const TBandName BandNames[] = {
    {"TfrxReportTitle", TBandKind::ReportTitle},
    {"TfrxPageHeader", TBandKind::PageHeader},
    {"TfrxHeader", TBandKind::Header},
    {"TfrxMasterData", TBandKind::MasterData},
    {"TfrxFooter", TBandKind::Footer},
    {"TfrxPageFooter", TBandKind::PageFooter},
    {"TfrxReportSummary", TBandKind::ReportSummary},
    {"TfrxGroupHeader", TBandKind::GroupHeader},
    {"TfrxGroupFooter", TBandKind::GroupFooter},
    {"TfrxDetailData", TBandKind::DetailData},
    {"TfrxSubdetailData", TBandKind::SubdetailData},
    {"TfrxChild", TBandKind::Child},
    {"TfrxColumnHeader", TBandKind::ColumnHeader},
    {"TfrxColumnFooter", TBandKind::ColumnFooter},
};

// Bands the engine keeps and shows in the designer but does not print.
const char* const OtherBands[] = {"TfrxOverlay", "TfrxDataBand4", "TfrxDataBand5", "TfrxDataBand6",
                                  "TfrxFooter2"};

QRectF ReadRect(const TReportElement& e)
{
    // Missing coordinates read as 0.
    return QRectF(e.Number("Left", 0), e.Number("Top", 0), e.Number("Width", 0), e.Number("Height", 0));
}

// Delphi sets are written either as a number or as a list of member names.
int ReadSet(const QString& text, const std::vector<std::pair<QString, int>>& members)
{
    // A set written as a number is taken as it stands. Otherwise each word matches a member name
    // without regard to case, and unknown words add nothing. Example: "ftLeft, ftBottom" gives 1 |
    // 8 = 9.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (ok)
        return number;
    int bits = 0;
    for (const QString& word : text.split(',', Qt::SkipEmptyParts))
        for (const auto& [name, bit] : members)
            if (word.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                bits |= bit;
    return bits;
}

TFrameDef ReadFrame(const TReportElement& e)
{
    TFrameDef f;
    // The bits 1, 2, 4 and 8 give the left, right, top and bottom lines.
    const int typ =
        ReadSet(e.Attribute("Frame.Typ"), {{"ftLeft", 1}, {"ftRight", 2}, {"ftTop", 4}, {"ftBottom", 8}});
    f.Left = typ & 1;
    f.Right = typ & 2;
    f.Top = typ & 4;
    f.Bottom = typ & 8;
    f.Width = e.Number("Frame.Width", 1);
    // The default "0" reads as black, and so does a colour that cannot be read.
    f.Color = ReadReportColor(e.Attribute("Frame.Color", "0")).value_or(Qt::black);
    const QString style = e.Attribute("Frame.Style");
    // Any other style keeps the one TFrameDef starts with.
    if (style == "fsDash")
        f.Style = Qt::DashLine;
    else if (style == "fsDot")
        f.Style = Qt::DotLine;
    else if (style == "fsDashDot")
        f.Style = Qt::DashDotLine;
    else if (style == "fsDashDotDot")
        f.Style = Qt::DashDotDotLine;
    return f;
}

// The font attributes under prefix ("Font." or "Highlight.Font."), those missing taken from base.
TFontDef ReadFont(const TReportElement& e, const QString& prefix = QStringLiteral("Font."),
                  const TFontDef& base = {})
{
    // Starting from base lets a highlight font change only what it writes.
    TFontDef f = base;
    f.Name = e.Attribute(prefix + "Name", f.Name);
    // A negative height is the character height; a positive one includes the internal leading.
    if (e.HasAttribute(prefix + "Height")) {
        const double height = e.Number(prefix + "Height", -13);
        // Example: -13 gives 13; 20 gives 17; 0 falls back to 13.
        f.Height = height < 0 ? -height : height * 0.85;
        if (f.Height <= 0)
            f.Height = 13;
    }
    // The style is replaced only when written, so a highlight keeps the base font's style
    // otherwise.
    if (e.HasAttribute(prefix + "Style")) {
        const int style = ReadSet(e.Attribute(prefix + "Style"),
                                  {{"fsBold", 1}, {"fsItalic", 2}, {"fsUnderline", 4}, {"fsStrikeOut", 8}});
        f.Bold = style & 1;
        f.Italic = style & 2;
        f.Underline = style & 4;
        f.StrikeOut = style & 8;
    }
    if (e.HasAttribute(prefix + "Color"))
        f.Color = ReadReportColor(e.Attribute(prefix + "Color")).value_or(Qt::black);
    return f;
}

// Declared here because AddHighlight uses it before its definition below.
QString WithoutBrackets(const QString& text);

// One highlight: its condition and the memo's look with the highlight's font and fill over it.
void AddHighlight(TObjectDef& o, const TReportElement& e, const QString& prefix)
{
    const QString condition = e.Attribute(prefix + "Condition").trimmed();
    // A highlight without a condition is left out.
    if (condition.isEmpty())
        return;
    TObjectDef::THighlight h;
    h.ConditionText = condition;
    h.Condition = ParseReportExpression(WithoutBrackets(condition), nullptr, ReportVariableNames(e));
    // The look copies the whole memo, then drops its highlights, so a look never carries
    // highlights of its own.
    auto look = std::make_shared<TObjectDef>(o);
    look->Highlights.clear();
    look->Font = ReadFont(e, prefix + "Font.", o.Font);
    // Fill.BackColor is read after Color, so it wins when both are written; a value read as no
    // colour clears the fill.
    for (const QString& fill : {prefix + "Color", prefix + "Fill.BackColor"})
        if (e.HasAttribute(fill))
            look->Fill = ReadReportColor(e.Attribute(fill));
    h.Look = std::move(look);
    o.Highlights.push_back(std::move(h));
}

TObjectDef::TStretchMode ReadStretchMode(const TReportElement& e)
{
    const QString mode = e.Attribute("StretchMode");
    // Any other mode leaves the memo at its design height.
    return mode == "smActualHeight" ? TObjectDef::ActualHeight
           : mode == "smMaxHeight"  ? TObjectDef::MaxHeight
                                    : TObjectDef::DontStretch;
}

TObjectDef::TShiftMode ReadShiftMode(const TReportElement& e)
{
    // Missing or unknown modes shift always.
    const QString mode = e.Attribute("ShiftMode", "smAlways");
    return mode == "smDontShift"        ? TObjectDef::ShiftNever
           : mode == "smWhenOverlapped" ? TObjectDef::ShiftWhenOverlapped
                                        : TObjectDef::ShiftAlways;
}

QString ReadMemoText(const TReportElement& e)
{
    // The first of these attributes present wins: Text, Memo.UTF8W, Memo.UTF8, then Memo.Text.
    if (e.HasAttribute("Text"))
        return e.Attribute("Text");
    if (e.HasAttribute("Memo.UTF8W"))
        return e.Attribute("Memo.UTF8W");
    if (e.HasAttribute("Memo.UTF8")) {
        // UTF-8 bytes carried as single characters.
        const QString raw = e.Attribute("Memo.UTF8");
        // Only a text whose every character is below 256 can be bytes; anything else is kept as it
        // stands.
        const bool bytes = std::all_of(raw.begin(), raw.end(), [](QChar c) { return c.unicode() < 256; });
        return bytes ? QString::fromUtf8(raw.toLatin1()) : raw;
    }
    return e.Attribute("Memo.Text");
}

Qt::Alignment ReadAlignment(const TReportElement& e)
{
    Qt::Alignment a;
    const QString h = e.Attribute("HAlign", "haLeft");
    // Missing alignments are left and top; unknown values fall back to those too.
    a |= h == "haRight"    ? Qt::AlignRight
         : h == "haCenter" ? Qt::AlignHCenter
         : h == "haBlock"  ? Qt::AlignJustify
                           : Qt::AlignLeft;
    const QString v = e.Attribute("VAlign", "vaTop");
    a |= v == "vaBottom" ? Qt::AlignBottom : v == "vaCenter" ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

struct TNamedColor
{
    const char* Name;
    unsigned Value;
};

// Matched without regard to case when a colour is written by name; values with the top byte set go
// to SystemColor.
const TNamedColor NamedColors[] = {
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},   {"clGreen", 0x008000},
    {"clOlive", 0x008080},     {"clNavy", 0x800000},     {"clPurple", 0x800080},
    {"clTeal", 0x808000},      {"clGray", 0x808080},     {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},       {"clLime", 0x00FF00},     {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},     {"clWindow", 0xFF000005}, {"clWindowText", 0xFF000008},
    {"clBtnFace", 0xFF00000F}, {"clNone", 0x1FFFFFFF},   {"clDefault", 0x20000000},
};

// The Windows system colours in their usual light scheme.
QColor SystemColor(unsigned index)
{
    // The index is the low byte of a colour value whose top byte is set; any index not listed
    // gives black.
    switch (index) {
    case 5:
    case 14:
        return Qt::white;
    case 15:
        return QColor(0xF0, 0xF0, 0xF0);
    case 16:
        return QColor(0xA0, 0xA0, 0xA0);
    case 13:
        return QColor(0x00, 0x78, 0xD7);
    default:
        return Qt::black;
    }
}

// An expression written with or without its square brackets.
QString WithoutBrackets(const QString& text)
{
    const QString t = text.trimmed();
    // The brackets come off only when the text both starts and ends with one.
    return t.startsWith('[') && t.endsWith(']') ? t.mid(1, t.size() - 2) : t;
}

const TReportElement& RootOf(const TReportElement& e)
{
    // The root holds the template's Variables list, wherever the element stands.
    const TReportElement* root = &e;
    while (root->Parent())
        root = root->Parent();
    return *root;
}

// A memo, picture or check box bound through DataSet/DataField reads that field of its own link, else of
// its band's.
TExprPtr BoundField(const TReportElement& e)
{
    const QString field = e.Attribute("DataField").trimmed();
    // No field means no binding, and callers go on to other sources.
    if (field.isEmpty())
        return nullptr;
    // The link comes from DataSetName, then DataSet, then the parent band's DataSetName; it may
    // stay empty.
    QString link = e.Attribute("DataSetName").trimmed();
    if (link.isEmpty())
        link = e.Attribute("DataSet").trimmed();
    if (link.isEmpty() && e.Parent())
        link = e.Parent()->Attribute("DataSetName").trimmed();
    auto node = std::make_shared<TExprNode>();
    node->Kind = TExprNode::Field;
    node->Link = link;
    node->FieldName = field;
    return node;
}

// A memo's "Formats" list gives each of its expressions, in order, a format of its own; an inline format
// written after an expression still wins, and expressions past the list's end take the memo's.
void ApplyFormatsList(std::vector<TMemoSegment>& segments, const TReportElement& memo)
{
    const TReportElement* list = memo.FindChild("Formats");
    if (!list)
        return;
    // The index counts only expressions and moves on even past one with its own format, so list
    // entries stay paired with expressions by position. Example: [A with inline format], literal,
    // [B], with two entries: A keeps its own, and B takes the second.
    size_t index = 0;
    for (TMemoSegment& segment : segments) {
        if (segment.Kind == TMemoSegment::Literal)
            continue;
        if (index < list->Children().size() && !segment.Format)
            segment.Format = ReadDisplayFormat(*list->Children()[index], QString());
        ++index;
    }
}

// No field, aggregate or variable: the value comes from the template alone.
bool ReadsOnlyConstants(const TExprNode& node)
{
    // Checked recursively through every argument, so a single field, aggregate or variable
    // anywhere makes the whole expression depend on the data.
    if (node.Kind == TExprNode::Field || node.Kind == TExprNode::Aggregate ||
        node.Kind == TExprNode::Variable)
        return false;
    return std::all_of(node.Args.begin(), node.Args.end(),
                       [](const TExprPtr& arg) { return ReadsOnlyConstants(*arg); });
}

struct TKindName
{
    const char* Element;
    const char* Name;
};

const TKindName KindNames[] = {
    {"TfrxCheckBoxView", "zaškrtávací políčko"},
    {"TfrxRichView", "formátovaný text"},
    {"TfrxBarCodeView", "čárový kód"},
    {"TfrxBarcode2DView", "čárový kód"},
    {"TfrxSubreport", "podřízený report"},
    {"TfrxChartView", "graf"},
    {"TfrxCrossView", "křížová tabulka"},
    {"TfrxDBCrossView", "křížová tabulka"},
    {"TfrxOLEView", "objekt OLE"},
    {"TfrxGradientView", "barevný přechod"},
    {"TfrxOverlay", "překryvný pás"},
    {"TfrxTableObject", "tabulka"},
};

// Scripts never run; an empty one ("begin end.") is what the designer writes into every template.
bool HasScriptOrEvents(const TReportElement& e)
{
    // Attributes of the element and, below, of every descendant are checked.
    for (const auto& [name, value] : e.Attributes()) {
        if (name == "ScriptText.Text") {
            QString code = value.toLower();
            // Lower-cased with all whitespace removed, so "Begin\n End." also counts as empty.
            code.remove(QRegularExpression("\\s"));
            if (!code.isEmpty() && code != "beginend.")
                return true;
        } else if (name.startsWith("On") && name.size() > 2 && name[2].isUpper() &&
                   !value.trimmed().isEmpty()) {
            return true;
        }
    }
    for (const auto& child : e.Children())
        if (HasScriptOrEvents(*child))
            return true;
    return false;
}

} // namespace

QStringList ReportVariableNames(const TReportElement& anyElement)
{
    QStringList names;
    // The list is read from the root, so any element of the template gives the same names.
    if (const TReportElement* list = RootOf(anyElement).FindChild("Variables"))
        for (const auto& item : list->Children()) {
            const QString name = item->Attribute("Name");
            // Names that begin with a blank are the designer's categories of variables.
            if (!name.trimmed().isEmpty() && !name.startsWith(' '))
                names << name;
        }
    return names;
}

QString UnprintedKindName(const QString& elementName)
{
    for (const auto& k : KindNames)
        if (elementName == QLatin1String(k.Element))
            return QString::fromUtf8(k.Name);
    // Element names not in the table are returned as they stand.
    return elementName;
}

double TPageDef::WidthUnits() const
{
    return PaperWidth * ReportUnitsPerMm;
}

double TPageDef::HeightUnits() const
{
    return PaperHeight * ReportUnitsPerMm;
}

QRectF TPageDef::PrintableUnits() const
{
    // Margins come off both sides. Example: 210 mm wide with 10 mm margins leaves 190 mm,
    // converted to units.
    return QRectF(LeftMargin * ReportUnitsPerMm, TopMargin * ReportUnitsPerMm,
                  (PaperWidth - LeftMargin - RightMargin) * ReportUnitsPerMm,
                  (PaperHeight - TopMargin - BottomMargin) * ReportUnitsPerMm);
}

TBandKind BandKindOf(const QString& elementName)
{
    for (const auto& b : BandNames)
        if (elementName == QLatin1String(b.Element))
            return b.Kind;
    // Every element name not in BandNames, the listed other bands included, gives Other.
    return TBandKind::Other;
}

int DataLevelOf(TBandKind kind)
{
    switch (kind) {
    case TBandKind::MasterData:
        return 1;
    case TBandKind::DetailData:
        return 2;
    case TBandKind::SubdetailData:
        return 3;
    default:
        return 0;
    }
}

bool IsBandElement(const QString& elementName)
{
    if (BandKindOf(elementName) != TBandKind::Other)
        return true;
    // Listed other bands count as bands, so the page keeps them and lists them as unprinted.
    return std::any_of(std::begin(OtherBands), std::end(OtherBands),
                       [&](const char* name) { return elementName == QLatin1String(name); });
}

std::optional<QColor> ReadReportColor(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    long long value = 0;
    bool ok = false;
    // '$' and "0x" start hex; anything else is read as decimal, and names are tried only when no
    // number can be read.
    if (t.startsWith('$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith("0x", Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok);
    if (!ok) {
        for (const auto& c : NamedColors)
            if (t.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) {
                value = c.Value;
                ok = true;
            }
        if (!ok)
            return std::nullopt;
    }
    const unsigned bits = static_cast<unsigned>(value);
    // The values NamedColors gives clNone and clDefault mean no colour at all.
    if (bits == 0x1FFFFFFF || bits == 0x20000000)
        return std::nullopt;
    // Any bit in the top byte picks a system colour by the low byte.
    if (bits & 0xFF000000)
        return SystemColor(bits & 0xFF);
    // The low byte is red, the next green, the next blue: 255 gives pure red.
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

QString WriteReportColor(const QColor& color)
{
    // The inverse of ReadReportColor for plain colours; alpha is dropped.
    return QString::number(color.red() + color.green() * 256 + color.blue() * 65536);
}

QImage ReadPictureData(const QString& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    const QByteArray signatures[] = {QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray("\xFF\xD8\xFF", 3),
                                     QByteArray("BM")};
    // The data may start with other bytes, such as the class name WritePictureData puts first, so
    // each signature is searched for and the image loaded from where it starts; one that fails to
    // load moves on to the next signature.
    for (const QByteArray& signature : signatures) {
        const qsizetype at = bytes.indexOf(signature);
        if (at < 0)
            continue;
        QImage image;
        if (image.loadFromData(bytes.mid(at)))
            return image;
    }
    // An empty image when no signature leads to a loadable one.
    return {};
}

namespace {

// The report being prepared gives it; the working folder never does: a clerk may start the program anywhere,
// and pictures of their own lie there.
thread_local QString gPictureDataFolder;

} // namespace

// Saves the thread's folder and restores it when this object goes, so nested scopes each restore
// the folder set before them.
TPictureDataFolder::TPictureDataFolder(const QString& folder) : FPrevious(gPictureDataFolder)
{
    gPictureDataFolder = folder;
}

TPictureDataFolder::~TPictureDataFolder()
{
    gPictureDataFolder = FPrevious;
}

QImage LoadPictureFile(const QString& name, QString* refused)
{
    // Empty names and names over 4096 characters are refused at once.
    if (name.isEmpty() || name.size() > 4096)
        return {};
    // The program folder is searched first, then the report's data folder when one is set.
    QStringList folders{QString::fromStdString(ProgramFolder())};
    if (!gPictureDataFolder.isEmpty())
        folders << gPictureDataFolder;
    // Compared as the file system resolves them, links followed: "../" or a link cannot lead out.
    QStringList roots;
    // A folder that does not resolve gives no root; the trailing slash keeps "/data" from matching
    // "/database".
    for (const QString& folder : folders)
        if (const QString root = QFileInfo(folder).canonicalFilePath(); !root.isEmpty())
            roots << (root.endsWith('/') ? root : root + '/');
    for (const QString& folder : folders) {
        // QDir::filePath returns an absolute name unchanged, so only the root check below keeps it
        // inside the folders.
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        const QString resolved = QFileInfo(path).canonicalFilePath();
        // The file is accepted when it resolves under any of the roots, not only its own folder's.
        for (const QString& root : roots)
            if (!resolved.isEmpty() && resolved.startsWith(root))
                return QImage(resolved);
        // Only the first refused path is kept, for the caller to report.
        if (refused && refused->isEmpty())
            *refused = path;
    }
    return {};
}

QString WritePictureData(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray className("TPngImage");
    QByteArray data;
    // One byte holding the class name's length, the name, then the PNG, all written as upper-case
    // hex; ReadPictureData finds the PNG after the name by its signature.
    data.append(static_cast<char>(className.size()));
    data.append(className);
    data.append(png);
    return QString::fromLatin1(data.toHex().toUpper());
}

std::optional<TObjectDef> ReadObjectDef(const TReportElement& e)
{
    TObjectDef o;
    o.Name = e.Attribute("Name");
    o.Rect = ReadRect(e);
    o.Source = &e;
    o.Frame = ReadFrame(e);
    const QString& kind = e.Name();
    if (kind == "TfrxMemoView" || kind == "TfrxSysMemoView") {
        o.Kind = TObjectDef::Memo;
        o.Text = ReadMemoText(e);
        // Line ends become single newlines before parsing, so segments and measurement see one
        // character per break.
        o.Text.replace("\r\n", "\n");
        o.Segments = ParseMemoText(o.Text, e.Flag("AllowExpressions", true), ReportVariableNames(e),
                                   ReadExpressionDelimiters(e.Attribute("ExpressionDelimiters")));
        ApplyFormatsList(o.Segments, e);
        // A memo with no text but a bound field shows that field; the Formats list was applied
        // before, so this segment takes only the memo's format.
        if (o.Text.isEmpty())
            if (TExprPtr field = BoundField(e)) {
                TMemoSegment segment;
                segment.Kind = TMemoSegment::Field;
                segment.Text = QStringLiteral("[%1.\"%2\"]").arg(field->Link, field->FieldName);
                segment.Link = field->Link;
                segment.FieldName = field->FieldName;
                segment.Expr = std::move(field);
                o.Segments = {std::move(segment)};
            }
        o.HideZeros = e.Flag("HideZeros", false);
        // Newer templates say it as "Duplicates": anything but showing them leaves the repeated text out.
        const QString duplicates = e.Attribute("Duplicates", "dmShow");
        o.SuppressRepeated =
            e.Flag("SuppressRepeated", false) || (!duplicates.isEmpty() && duplicates != "dmShow");
        o.Font = ReadFont(e);
        o.Align = ReadAlignment(e);
        o.WordWrap = e.Flag("WordWrap", true);
        o.GapX = e.Number("GapX", 2);
        o.GapY = e.Number("GapY", 1);
        o.DisplayFormat = ReadDisplayFormat(e);
        // The default "clNone" reads as no fill, and Fill.BackColor is tried only then.
        o.Fill = ReadReportColor(e.Attribute("Color", "clNone"));
        if (o.Fill == std::nullopt && e.HasAttribute("Fill.BackColor"))
            o.Fill = ReadReportColor(e.Attribute("Fill.BackColor"));
        // Brought into 0 to 359, negative angles too: -90 gives 270; any angle but 90, 180 or 270
        // gives 0.
        const int rotation = ((e.Integer("Rotation", 0) % 360) + 360) % 360;
        o.Rotation = rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
        // Highlights come after the font, alignment, gaps and fill, so each look copies them;
        // stretch and shift modes are set later, and layout reads those from the definition, not
        // the look.
        AddHighlight(o, e, QStringLiteral("Highlight."));
        if (const TReportElement* list = e.FindChild("Highlights"))
            for (const auto& item : list->Children())
                AddHighlight(o, *item, QString());
    } else if (kind == "TfrxLineView") {
        o.Kind = TObjectDef::Line;
        o.Diagonal = e.Flag("Diagonal", false);
    } else if (kind == "TfrxShapeView") {
        o.Kind = TObjectDef::Shape;
        const QString shape = e.Attribute("Shape", "skRectangle");
        o.ShapeKind = shape == "skEllipse"          ? TObjectDef::Ellipse
                      : shape == "skRoundRectangle" ? TObjectDef::RoundRectangle
                                                    : TObjectDef::Rectangle;
        o.Fill = ReadReportColor(e.Attribute("Color", "clNone"));
    } else if (kind == "TfrxPictureView") {
        o.Kind = TObjectDef::Picture;
        o.Image = ReadPictureData(e.Attribute("Picture.PropData"));
        o.Stretched = e.Flag("Stretched", true);
        o.KeepAspectRatio = e.Flag("KeepAspectRatio", true);
        o.Center = e.Flag("Center", false);
        o.Fill = ReadReportColor(e.Attribute("Color", "clNone"));
        // A bound field comes first; a bracketed file link is an expression and counts as a path
        // only when it reads nothing but constants; unbracketed text is a constant path.
        if ((o.ImageSource = BoundField(e))) {
            o.ImageSourceText = e.Attribute("DataField");
        } else if (const QString link = e.Attribute("FileLink").trimmed(); !link.isEmpty()) {
            o.ImageSourceText = link;
            if (link.startsWith('[')) {
                o.ImageSource = ParseReportExpression(WithoutBrackets(link), nullptr, ReportVariableNames(e));
                o.ImageIsPath = o.ImageSource && ReadsOnlyConstants(*o.ImageSource);
            } else {
                o.ImageIsPath = true;
                auto constant = std::make_shared<TExprNode>();
                constant->Value = Variant(link.toStdString());
                o.ImageSource = constant;
            }
        }
    } else if (kind == "TfrxCheckBoxView") {
        o.Kind = TObjectDef::CheckBox;
        o.Checked = e.Flag("Checked", false);
        o.CheckWritten = e.Attribute("Expression").trimmed();
        // A written expression wins over a bound field; CheckWritten is then the field's name,
        // whose being set is what makes layout evaluate the box.
        if (!o.CheckWritten.isEmpty())
            o.CheckExpr =
                ParseReportExpression(WithoutBrackets(o.CheckWritten), nullptr, ReportVariableNames(e));
        else if ((o.CheckExpr = BoundField(e)))
            o.CheckWritten = e.Attribute("DataField");
        const QString style = e.Attribute("CheckStyle", "csCross");
        // Any style but csCheck draws a cross.
        o.CheckCross = style != "csCheck";
        o.CheckColor = ReadReportColor(e.Attribute("CheckColor", "0")).value_or(Qt::black);
    } else {
        // Any other kind gives nothing, and ReadBandDef lists the element as unprinted.
        return std::nullopt;
    }
    o.StretchMode = ReadStretchMode(e);
    o.ShiftMode = ReadShiftMode(e);
    return o;
}

TBandDef ReadBandDef(const TReportElement& e)
{
    TBandDef b;
    b.ElementName = e.Name();
    b.Kind = BandKindOf(e.Name());
    b.Name = e.Attribute("Name");
    b.Top = e.Number("Top", 0);
    b.Left = e.Number("Left", 0);
    b.Width = e.Number("Width", 0);
    // A negative height reads as 0.
    b.Height = std::max(0.0, e.Number("Height", 0));
    b.DataSetName = e.Attribute("DataSetName");
    b.RowCount = e.Integer("RowCount", 0);
    b.ReprintOnNewPage = e.Flag("ReprintOnNewPage", false);
    b.PrintOnFirstPage = e.Flag("PrintOnFirstPage", true);
    b.PrintOnLastPage = e.Flag("PrintOnLastPage", true);
    b.StartNewPage = e.Flag("StartNewPage", false);
    b.Condition = e.Attribute("Condition").trimmed();
    const QStringList variables = ReportVariableNames(e);
    if (!b.Condition.isEmpty())
        b.ConditionExpr = ParseReportExpression(WithoutBrackets(b.Condition), nullptr, variables);
    b.Filter = e.Attribute("Filter").trimmed();
    if (!b.Filter.isEmpty())
        b.FilterExpr = ParseReportExpression(WithoutBrackets(b.Filter), nullptr, variables);
    b.KeepTogether = e.Flag("KeepTogether", false);
    b.PrintIfDetailEmpty = e.Flag("PrintIfDetailEmpty", false);
    b.ChildName = e.Attribute("Child").trimmed();
    b.Stretched = e.Flag("Stretched", false);
    b.AllowSplit = e.Flag("AllowSplit", false);
    b.Visible = e.Flag("Visible", true);
    b.Source = &e;
    b.FooterAfterEach = e.Flag("FooterAfterEach", false);
    b.KeepHeader = e.Flag("KeepHeader", false);
    b.KeepFooter = e.Flag("KeepFooter", false);
    b.KeepChild = e.Flag("KeepChild", false);
    if (DataLevelOf(b.Kind) > 0) {
        // Only data bands have columns of their own, held between 1 and 20.
        b.Columns = std::clamp(e.Integer("Columns", 1), 1, 20);
        b.ColumnWidth = std::max(0.0, e.Number("ColumnWidth", 0));
        b.ColumnGap = std::max(0.0, e.Number("ColumnGap", 0));
    }
    for (const auto& child : e.Children()) {
        if (auto object = ReadObjectDef(*child))
            b.Objects.push_back(std::move(*object));
        else
            b.Unprinted.push_back({child.get(), UnprintedKindName(child->Name())});
    }
    return b;
}

TPageDef ReadPageDef(const TReportElement& e)
{
    TPageDef p;
    p.Name = e.Attribute("Name");
    p.Source = &e;
    p.PaperWidth = e.Number("PaperWidth", 210);
    p.PaperHeight = e.Number("PaperHeight", 297);
    // A size that is not positive in either direction falls back to 210 by 297 mm in both.
    if (p.PaperWidth <= 0 || p.PaperHeight <= 0) {
        p.PaperWidth = 210;
        p.PaperHeight = 297;
    }
    p.Landscape = e.Attribute("Orientation") == "poLandscape";
    // Landscape makes the width the longer side, whichever way the paper was written.
    if (p.Landscape && p.PaperWidth < p.PaperHeight)
        std::swap(p.PaperWidth, p.PaperHeight);
    p.LeftMargin = e.Number("LeftMargin", 10);
    p.RightMargin = e.Number("RightMargin", 10);
    p.TopMargin = e.Number("TopMargin", 10);
    p.BottomMargin = e.Number("BottomMargin", 10);
    p.TitleBeforeHeader = e.Flag("TitleBeforeHeader", true);
    p.Columns = std::clamp(e.Integer("Columns", 1), 1, 20);
    p.ColumnWidth = std::max(0.0, e.Number("ColumnWidth", 0));
    for (const auto& child : e.Children()) {
        if (!IsBandElement(child->Name()))
            continue;
        p.Bands.push_back(ReadBandDef(*child));
        // Bands of other kinds stay in Bands and are also listed as unprinted.
        if (p.Bands.back().Kind == TBandKind::Other)
            p.Unprinted.push_back({child.get(), UnprintedKindName(child->Name())});
    }
    const TReportElement& root = RootOf(e);
    const QStringList variables = ReportVariableNames(root);
    if (const TReportElement* list = root.FindChild("Variables"))
        for (const auto& item : list->Children()) {
            TVariableDef v;
            v.Name = item->Attribute("Name");
            // The same names ReportVariableNames skips are skipped here.
            if (v.Name.trimmed().isEmpty() || v.Name.startsWith(' '))
                continue;
            v.Written = item->Attribute("Value").trimmed();
            if (!v.Written.isEmpty())
                v.Expr = ParseReportExpression(WithoutBrackets(v.Written), nullptr, variables);
            p.Variables.push_back(std::move(v));
        }
    // The whole template is scanned, not only this page.
    p.HasScript = HasScriptOrEvents(root);
    // Bands are put in order of their top, and TReportBandTree reads them in this order; bands at
    // the same top keep template order.
    std::stable_sort(p.Bands.begin(), p.Bands.end(),
                     [](const TBandDef& a, const TBandDef& b) { return a.Top < b.Top; });
    return p;
}
