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
    Other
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
        Picture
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
    std::vector<TObjectDef> Objects;
    const TReportElement* Source = nullptr;
};

struct TPageDef
{
    QString Name;
    double PaperWidth = 210, PaperHeight = 297; // millimetres, as the page is laid out
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;
    bool Landscape = false;
    bool TitleBeforeHeader = true;
    std::vector<TBandDef> Bands; // sorted by Top
    const TReportElement* Source = nullptr;

    double WidthUnits() const;
    double HeightUnits() const;
    /// The printable area in template units from the paper's corner.
    QRectF PrintableUnits() const;
};

TBandKind BandKindOf(const QString& elementName);
bool IsBandElement(const QString& elementName);
TPageDef ReadPageDef(const TReportElement& page);
TBandDef ReadBandDef(const TReportElement& band);
/// Objects the engine does not draw give nullopt.
std::optional<TObjectDef> ReadObjectDef(const TReportElement& object);

/// A Delphi colour value (a number in blue-green-red order, a system colour, or a name such as
/// "clWhite"); nullopt for "no colour" (clNone, transparent).
std::optional<QColor> ReadReportColor(const QString& text);
QString WriteReportColor(const QColor& color);
/// The picture embedded in "Picture.PropData" (hexadecimal; PNG, JPEG or BMP after a class-name prefix).
QImage ReadPictureData(const QString& hex);
/// Hexadecimal "Picture.PropData" holding the image as PNG.
QString WritePictureData(const QImage& image);
