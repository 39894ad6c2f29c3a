#pragma once
// TReportDefinition: the typed reading of a template page that preparation and drawing work from:
// paper and margins, bands in template order, and the memos, lines, rectangles and pictures on them.
// Lengths are template units (pixels at 96 per inch); paper and margins are millimetres.
#include "platform/gui/report/TReportDisplayFormat.h"
#include "platform/gui/report/TReportExpression.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TReportElement;

enum class TBandKind
{
    ReportTitle,
    PageHeader,
    Header,
    MasterData,
    Footer,
    PageFooter,
    ReportSummary,
    Other,
    GroupHeader,
    GroupFooter,
    DetailData,
    SubdetailData,
    Child,
    ColumnHeader,
    ColumnFooter
};

struct TFrameDef
{
    bool Left = false, Right = false, Top = false, Bottom = false;
    double Width = 1;
    QColor Color = Qt::black;
    Qt::PenStyle Style = Qt::SolidLine;
    bool Any() const { return Left || Right || Top || Bottom; }
};

struct TFontDef
{
    QString Name = QStringLiteral("Arial");
    double Height = 13; // pixels at 96 per inch (the template's negative Font.Height)
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    QColor Color = Qt::black;
};

struct TObjectDef
{
    enum TKind
    {
        Memo,
        Line,
        Shape,
        Picture,
        CheckBox
    };
    TKind Kind = Memo;
    QString Name;
    QRectF Rect; // relative to the band
    const TReportElement* Source = nullptr;

    // Memo
    QString Text;
    std::vector<TMemoSegment> Segments;
    TFontDef Font;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    double GapX = 2, GapY = 1;
    TDisplayFormat DisplayFormat;
    std::optional<QColor> Fill; // none: transparent
    TFrameDef Frame;
    int Rotation = 0;              // 0, 90, 180 or 270 degrees, counter-clockwise
    bool HideZeros = false;        // a value of zero prints as nothing
    bool SuppressRepeated = false; // a text equal to the one this memo printed last prints as nothing
    /// The look taken instead of this one where its condition holds, in template order (first wins).
    struct THighlight
    {
        TExprPtr Condition;
        QString ConditionText;
        std::shared_ptr<const TObjectDef> Look;
    };
    std::vector<THighlight> Highlights;

    // Growth in a stretched band (memos, lines, rectangles)
    enum TStretchMode
    {
        DontStretch,
        ActualHeight, // as tall as its text needs, never shorter than drawn
        MaxHeight     // down to the bottom of the band
    } StretchMode = DontStretch;
    enum TShiftMode
    {
        ShiftAlways,         // moves down by the growth of any object above it
        ShiftWhenOverlapped, // only by the growth of objects above it that share its columns
        ShiftNever
    } ShiftMode = ShiftAlways;

    // Line: from the top-left corner along the width or height, or corner to corner when diagonal
    bool Diagonal = false;
    // Shape
    enum TShapeKind
    {
        Rectangle,
        RoundRectangle,
        Ellipse
    } ShapeKind = Rectangle;
    // Picture
    QImage Image;
    bool Stretched = true, KeepAspectRatio = true, Center = false;
    TExprPtr ImageSource; // a file name or the picture's bytes, read when the report is prepared
    QString ImageSourceText;
    // The source names a file only when the template alone gives it (FileLink as a constant or from
    // constants); whatever a data set holds is the picture's bytes, never a path to open.
    bool ImageIsPath = false;
    // Check box: checked where its expression (or field) holds, else as the template sets it
    bool Checked = false;
    TExprPtr CheckExpr;
    QString CheckWritten;
    bool CheckCross = true; // a cross, else a tick
    QColor CheckColor = Qt::black;
};

/// What a template holds that the engine keeps but does not print or honour, for the report's notes.
struct TUnprinted
{
    const TReportElement* Element = nullptr;
    QString Kind; // how the note names its kind ("zaškrtávací políčko", "FooterAfterEach", ...)
};

struct TBandDef
{
    TBandKind Kind = TBandKind::Other;
    QString ElementName;
    QString Name;
    double Top = 0, Left = 0, Width = 0, Height = 0;
    QString DataSetName;
    int RowCount = 0;
    bool ReprintOnNewPage = false;
    bool PrintOnFirstPage = true, PrintOnLastPage = true;
    bool StartNewPage = false;
    QString Condition;         // group header: a new group starts where its value changes
    TExprPtr ConditionExpr;    // null when Condition is empty or not an expression the engine knows
    bool KeepTogether = false; // group header: the group starts on a new page rather than split
    bool PrintIfDetailEmpty = false;
    QString ChildName;       // the child band printed right after this one
    bool Stretched = false;  // grows with the objects that stretch on it
    bool AllowSplit = false; // may be split over pages when it does not fit
    bool Visible = true;
    bool FooterAfterEach = false; // data band: its footer after every row, not once after the last
    bool KeepHeader = false;      // data band: its header goes to a new page with the first row
    bool KeepFooter = false;      // data band: its last row goes to a new page with the footer
    bool KeepChild = false;       // the child band goes to a new page with this one
    int Columns = 1;              // data band: its rows run across this many columns (label sheets)
    double ColumnWidth = 0;       // data band: template units; 0: the band's width shared out
    double ColumnGap = 0;         // data band: template units between its columns
    QString Filter;               // data band: the rows printed and counted are those where it holds
    TExprPtr FilterExpr;          // null when Filter is empty or not an expression the engine knows
    std::vector<TObjectDef> Objects;
    std::vector<TUnprinted> Unprinted; // objects the engine does not print
    const TReportElement* Source = nullptr;
};

/// A report variable: a name the expressions use for the value of its own expression.
struct TVariableDef
{
    QString Name;
    QString Written;
    TExprPtr Expr; // null when empty or not an expression the engine knows
};

struct TPageDef
{
    QString Name;
    double PaperWidth = 210, PaperHeight = 297; // millimetres, as the page is laid out
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;
    bool Landscape = false;
    bool TitleBeforeHeader = true;
    int Columns = 1;             // the data bands run down this many columns of the page, left to right
    double ColumnWidth = 0;      // millimetres; 0: the printable width shared out
    std::vector<TBandDef> Bands; // sorted by Top
    std::vector<TVariableDef> Variables; // the report's, for every page alike
    std::vector<TUnprinted> Unprinted;   // bands the engine does not print
    bool HasScript = false;              // a script or event handlers, which never run
    const TReportElement* Source = nullptr;

    double WidthUnits() const;
    double HeightUnits() const;
    /// The printable area in template units from the paper's corner.
    QRectF PrintableUnits() const;
};

TBandKind BandKindOf(const QString& elementName);
/// Nesting level of a data band: 1 master, 2 detail, 3 subdetail; 0 for other bands.
int DataLevelOf(TBandKind kind);
bool IsBandElement(const QString& elementName);
TPageDef ReadPageDef(const TReportElement& page);
TBandDef ReadBandDef(const TReportElement& band);
/// The names of the report's own variables ("Variables" under the template's root), for parsing.
QStringList ReportVariableNames(const TReportElement& anyElement);
/// How a note names the kind of an object or band the engine does not print.
QString UnprintedKindName(const QString& elementName);
/// Objects the engine does not draw give nullopt.
std::optional<TObjectDef> ReadObjectDef(const TReportElement& object);

/// A Delphi colour value (a number in blue-green-red order, a system colour, or a name such as
/// "clWhite"); nullopt for "no colour" (clNone, transparent).
std::optional<QColor> ReadReportColor(const QString& text);
QString WriteReportColor(const QColor& color);
/// The picture embedded in "Picture.PropData" (hexadecimal; PNG, JPEG or BMP after a class-name prefix).
QImage ReadPictureData(const QString& hex);
/// A picture file a template names: a relative name is looked up in the program folder, then in the data
/// folder of the report being prepared (TPictureDataFolder; never the working folder); a null image when it
/// is in neither or is no picture. A file that resolves (links followed) outside both folders is not read: a
/// template may not print a private image from elsewhere; refused, when given, then receives its path.
QImage LoadPictureFile(const QString& name, QString* refused = nullptr);
/// The data folder of LoadPictureFile while the object lives (TfrxReport::PrepareReport makes one from its
/// DataFolder); none, or an empty one, leaves the program folder alone.
class TPictureDataFolder
{
public:
    explicit TPictureDataFolder(const QString& folder);
    ~TPictureDataFolder();
    TPictureDataFolder(const TPictureDataFolder&) = delete;
    TPictureDataFolder& operator=(const TPictureDataFolder&) = delete;

private:
    QString FPrevious;
};
/// Hexadecimal "Picture.PropData" holding the image as PNG.
QString WritePictureData(const QImage& image);
