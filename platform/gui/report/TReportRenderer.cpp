/*
 * Draws prepared report pages and single template objects with QPainter, where one unit is 1/96
 * inch, and sends the same drawing to an image, a PDF file or a printer. Each page's items go
 * through DrawObject, which picks the drawing for the object's kind: memo text, line, shape,
 * picture or check box. Font families missing on the machine are swapped for similar ones. During
 * one page render, export or print run, TFontCache keeps each object's font so it is built only
 * once.
 */
#include "platform/gui/report/TReportRenderer.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "platform/gui/report/TReportTemplate.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// One row of the substitution table: a template family name and the installed family used in its
// place.
struct TFontFallback
{
    const char* Family;
    const char* Substitute;
};

// Liberation fonts share the metrics of the Windows core fonts, so lines break where they did.
const TFontFallback FontFallbacks[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Consolas", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
};

bool HasFamily(const QString& family)
{
    // The list of installed families is read on the first call and kept for the program's life, so
    // families installed later are not seen.
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

QPageLayout LayoutOf(const TPreparedPage& page)
{
    // QPageSize takes the short side first and the orientation separately; for example, a 297×210
    // mm page becomes a 210×297 size in landscape.
    const double w = std::min(page.PaperWidth, page.PaperHeight);
    const double h = std::max(page.PaperWidth, page.PaperHeight);
    const auto orientation =
        page.PaperWidth > page.PaperHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Millimeter), orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// The pen is set only when it differs from the painter's, so a page of framed boxes does not make a
// pen per box; a frame on all four sides is one rectangle.
void SetPen(QPainter& painter, const QColor& color, double width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    const QPen& current = painter.pen();
    if (current.color() == color && current.widthF() == width && current.style() == style &&
        current.capStyle() == cap)
        return;
    painter.setPen(QPen(QBrush(color), width, style, cap));
}

void DrawFrame(QPainter& painter, const TFrameDef& frame, const QRectF& r)
{
    // No side set, or a width of zero or less, draws nothing.
    if (!frame.Any() || frame.Width <= 0)
        return;
    SetPen(painter, frame.Color, frame.Width, frame.Style, Qt::SquareCap);
    if (frame.Top && frame.Bottom && frame.Left && frame.Right) {
        // drawRect fills with the current brush, so a brush left by an earlier shape is cleared
        // first; otherwise the frame would cover the text.
        if (painter.brush().style() != Qt::NoBrush)
            painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        return;
    }
    if (frame.Top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.Bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.Left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.Right)
        painter.drawLine(r.topRight(), r.bottomRight());
}

// Fonts made once per look while pages are drawn.
class TFontCache
{
public:
    const QFont& Font(const TObjectDef& o)
    {
        // Keyed by the definition's address, so each entry is valid only while the definitions it
        // was built for are alive. Every caller keeps the cache no longer than the page or report
        // it draws.
        auto it = FFonts.find(&o);
        if (it == FFonts.end())
            it = FFonts.insert(&o, MakeReportFont(o.Font));
        return *it;
    }

private:
    QHash<const TObjectDef*, QFont> FFonts;
};

void DrawMemoText(QPainter& painter, const TObjectDef& o, const QRectF& r, const QString& text, bool clip,
                  const QFont& font)
{
    if (painter.font() != font)
        painter.setFont(font);
    SetPen(painter, o.Font.Color, 1, Qt::SolidLine, Qt::SquareCap);
    // The alignment bits and the word-wrap flag form one flags value for drawText; the gaps shrink
    // the box on every side.
    const int flags = static_cast<int>(o.Align) | (o.WordWrap ? Qt::TextWordWrap : 0);
    // An unclipped, unturned memo is drawn directly, without saving and restoring the painter.
    if (!clip && o.Rotation == 0) {
        painter.drawText(r.adjusted(o.GapX, o.GapY, -o.GapX, -o.GapY), flags, text);
        return;
    }
    painter.save();
    // The clip is the box grown by half a unit on each side, intersected with any clip already
    // set.
    if (clip)
        painter.setClipRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), Qt::IntersectClip);
    QRectF box = r;
    if (o.Rotation != 0) {
        // Turned about the box's centre; a quarter turn lays the text along the box's height.
        painter.translate(r.center());
        // Qt turns clockwise for a positive angle, so Rotation is applied negated. For example,
        // with a 100×20 box at 90, the text is laid in a 20×100 box centred on the origin.
        painter.rotate(-o.Rotation);
        const bool across = o.Rotation == 90 || o.Rotation == 270;
        const QSizeF size = across ? QSizeF(r.height(), r.width()) : r.size();
        box = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
    }
    painter.drawText(box.adjusted(o.GapX, o.GapY, -o.GapX, -o.GapY), flags, text);
    painter.restore();
}

void DrawPicture(QPainter& painter, const TObjectDef& o, const QRectF& r, const QImage& picture)
{
    if (picture.isNull())
        return;
    QSizeF size = picture.size();
    // For example, a 400×200 picture stretched into a 100×100 box with the aspect ratio kept
    // becomes 100×50; stretched without it, the picture takes the full 100×100.
    if (o.Stretched) {
        size = o.KeepAspectRatio ? size.scaled(r.size(), Qt::KeepAspectRatio) : r.size();
    } else {
        // An unstretched picture keeps its pixels at screen resolution.
        size = QSizeF(picture.width(), picture.height());
    }
    QRectF target(r.topLeft(), size);
    if (o.Center)
        target.moveCenter(r.center());
    painter.save();
    // A picture larger than its box is cut at the box edges.
    painter.setClipRect(r);
    painter.drawImage(target, picture);
    painter.restore();
}

// A square box in the middle of the object, its frame always drawn, with a cross or a tick when checked.
void DrawCheckBox(QPainter& painter, const TObjectDef& o, const QRectF& r, bool checked)
{
    // The box is the shorter side of the rectangle, and never less than one unit.
    const double side = std::max(1.0, std::min(r.width(), r.height()));
    QRectF box(0, 0, side, side);
    box.moveCenter(r.center());
    // A frame defined on the object is drawn around the whole rectangle in place of the default
    // square.
    if (o.Frame.Any())
        DrawFrame(painter, o.Frame, r);
    else {
        SetPen(painter, Qt::black, 1, Qt::SolidLine, Qt::SquareCap);
        if (painter.brush().style() != Qt::NoBrush)
            painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    if (!checked)
        return;
    // The mark is inset 20% on every side, and its pen is a tenth of the side, at least 1. For a
    // side of 20, the mark is 12×12 drawn with a pen of 2.
    const QRectF mark = box.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    SetPen(painter, o.CheckColor, std::max(1.0, side / 10), Qt::SolidLine, Qt::RoundCap);
    if (o.CheckCross) {
        painter.drawLine(mark.topLeft(), mark.bottomRight());
        painter.drawLine(mark.bottomLeft(), mark.topRight());
    } else {
        // The tick runs from the middle of the left edge down to 40% across the bottom, then up to
        // the top-right corner.
        painter.drawLine(QPointF(mark.left(), mark.center().y()),
                         QPointF(mark.left() + mark.width() * 0.4, mark.bottom()));
        painter.drawLine(QPointF(mark.left() + mark.width() * 0.4, mark.bottom()), mark.topRight());
    }
}

} // namespace

QString ResolveFontFamily(const QString& family)
{
    // Checks in order: the exact name; the name without " CE"; the table's substitute for it; then
    // Liberation Sans or DejaVu Sans. For example, "Arial CE" gives "Arial" when that is
    // installed, else "Liberation Sans". If nothing matches, the name is returned unchanged and
    // Qt's own matching decides.
    if (HasFamily(family))
        return family;
    QString base = family;
    if (base.endsWith(" CE")) // the Central European variants of the Windows fonts
        base.chop(3);
    if (HasFamily(base))
        return base;
    for (const auto& f : FontFallbacks)
        if (base.compare(QLatin1String(f.Family), Qt::CaseInsensitive) == 0 && HasFamily(f.Substitute))
            return f.Substitute;
    for (const char* fallback : {"Liberation Sans", "DejaVu Sans"})
        if (HasFamily(fallback))
            return fallback;
    return family;
}

QFont MakeReportFont(const TFontDef& f)
{
    // Each name is resolved once and remembered for the program's life.
    static QHash<QString, QString> resolved;
    auto it = resolved.find(f.Name);
    if (it == resolved.end())
        it = resolved.insert(f.Name, ResolveFontFamily(f.Name));
    QFont font(*it);
    // Pixel sizes are template units, scaled with the painter on every device alike.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Height))));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    // With hinting and kerning off, glyph widths do not depend on the device's pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

// With no font cache, the memo's font is built anew on each call. The picture argument, when
// given, replaces the image stored in the definition.
void DrawObject(QPainter& painter, const TObjectDef& o, const QRectF& r, const QString& text, bool clip,
                TFontCache* fonts, bool checked, const QImage* picture)
{
    switch (o.Kind) {
    case TObjectDef::Memo: {
        // Fill first, then text, then frame, so the frame lies on top.
        if (o.Fill)
            painter.fillRect(r, *o.Fill);
        if (!text.isEmpty())
            DrawMemoText(painter, o, r, text, clip, fonts ? fonts->Font(o) : MakeReportFont(o.Font));
        DrawFrame(painter, o.Frame, r);
        break;
    }
    case TObjectDef::Line: {
        // A negative width is clamped to 0, which Qt draws as a one-pixel cosmetic pen.
        SetPen(painter, o.Frame.Color, std::max(0.0, o.Frame.Width), o.Frame.Style, Qt::SquareCap);
        // A line that is not diagonal runs along its longer extent: a 100×0 rectangle gives a
        // horizontal line at its top.
        if (o.Diagonal)
            painter.drawLine(r.topLeft(), r.bottomRight());
        else if (std::fabs(r.width()) >= std::fabs(r.height()))
            painter.drawLine(r.topLeft(), r.topRight());
        else
            painter.drawLine(r.topLeft(), r.bottomLeft());
        break;
    }
    case TObjectDef::Shape: {
        painter.setPen(QPen(o.Frame.Color, std::max(0.0, o.Frame.Width), o.Frame.Style));
        painter.setBrush(o.Fill ? QBrush(*o.Fill) : QBrush(Qt::NoBrush));
        if (o.ShapeKind == TObjectDef::Ellipse)
            painter.drawEllipse(r);
        else if (o.ShapeKind == TObjectDef::RoundRectangle)
            painter.drawRoundedRect(r, std::min(r.width(), r.height()) / 4,
                                    std::min(r.width(), r.height()) / 4);
        else
            painter.drawRect(r);
        // The brush is cleared so later unfilled rectangles are not filled by it.
        painter.setBrush(Qt::NoBrush);
        break;
    }
    case TObjectDef::Picture:
        if (o.Fill)
            painter.fillRect(r, *o.Fill);
        DrawPicture(painter, o, r, picture ? *picture : o.Image);
        DrawFrame(painter, o.Frame, r);
        break;
    case TObjectDef::CheckBox:
        if (o.Fill)
            painter.fillRect(r, *o.Fill);
        DrawCheckBox(painter, o, r, checked);
        break;
    }
}

void DrawPage(QPainter& painter, const TPreparedPage& page, TFontCache& fonts)
{
    // Each prepared item carries its own text, clipping, check state and picture, which replace
    // those of its definition.
    for (const auto& item : page.Items)
        DrawObject(painter, *item.Def, item.Rect, item.Text, item.Clip, &fonts, item.Checked,
                   item.Image.get());
}

} // namespace

void DrawReportObject(QPainter& painter, const TObjectDef& o, const QRectF& r, const QString& text)
{
    // The check state comes from the definition itself, and the text is clipped to the box.
    DrawObject(painter, o, r, text, true, nullptr, o.Checked, nullptr);
}

void DrawReportObject(QPainter& painter, const TObjectDef& o, const QRectF& r, const QString& text, bool clip)
{
    DrawObject(painter, o, r, text, clip, nullptr, o.Checked, nullptr);
}

void DrawReportPage(QPainter& painter, const TPreparedPage& page)
{
    TFontCache fonts;
    DrawPage(painter, page, fonts);
}

QImage RenderReportPage(const TPreparedPage& page, double dotsPerInch)
{
    // Template units are 1/96 inch, so at 150 dpi the scale is 1.5625, and each dimension is at
    // least one pixel.
    const double scale = dotsPerInch / 96.0;
    QImage image(std::max(1, static_cast<int>(std::lround(page.WidthUnits() * scale))),
                 std::max(1, static_cast<int>(std::lround(page.HeightUnits() * scale))),
                 QImage::Format_RGB32);
    // The image records its resolution in dots per metre: 150 dpi gives about 5906.
    const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    DrawReportPage(painter, page);
    return image;
}

bool ExportReportToPdf(const TPreparedReport& report, const QString& path, QString& error,
                       const QString& title)
{
    // Drawn into memory and written like every other file: atomically, an earlier PDF kept until the new
    // one is whole, and a new file readable by its owner only (a form holds birth numbers and wages).
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setCreator(QStringLiteral("Kalvex26"));
    writer.setTitle(title);
    // At 1200 dpi the painter is scaled by 12.5 units per template unit.
    writer.setResolution(1200);
    // The first page's layout must be set before begin; each later page's layout is set before
    // newPage so the new page gets it.
    if (!report.Pages.empty())
        writer.setPageLayout(LayoutOf(report.Pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("Soubor PDF %1 nelze zapsat").arg(path);
        return false;
    }
    const double scale = writer.resolution() / 96.0;
    TFontCache fonts;
    for (size_t i = 0; i < report.Pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(LayoutOf(report.Pages[i]));
            writer.newPage();
        }
        // The scale is saved and restored for every page, so it does not build up from page to
        // page.
        painter.save();
        painter.scale(scale, scale);
        DrawPage(painter, report.Pages[i], fonts);
        painter.restore();
    }
    if (!painter.end()) {
        error = QStringLiteral("Soubor PDF %1 nelze zapsat").arg(path);
        return false;
    }
    try {
        WriteFileAtomically(path.toStdString(), pdf.data().toStdString());
    } catch (const Exception& e) {
        error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

void PrintReport(const TPreparedReport& report, QPrinter& printer)
{
    if (report.Pages.empty())
        return;
    int from = 1, to = static_cast<int>(report.Pages.size());
    // A range applies only when the printer asks for one. A zero end means the last page: ten
    // pages with a range of 3–20 print pages 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    // A range starting past the last page prints nothing and never opens the printer.
    if (from > to)
        return;
    // Full-page mode puts the painter's origin at the paper's corner, matching template
    // coordinates.
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(report.Pages[static_cast<size_t>(from - 1)]));
    QPainter painter;
    // An exception, not an error string, reports a printer that cannot be opened.
    if (!painter.begin(&printer))
        throw Exception("Tiskárnu nelze otevřít");
    TFontCache fonts;
    for (int n = from; n <= to; ++n) {
        const TPreparedPage& page = report.Pages[static_cast<size_t>(n - 1)];
        if (n > from) {
            printer.setPageLayout(LayoutOf(page));
            printer.newPage();
        }
        painter.save();
        // The scale is read from the printer on every page, after that page's layout is set.
        const double scale = printer.resolution() / 96.0;
        painter.scale(scale, scale);
        DrawPage(painter, page, fonts);
        painter.restore();
    }
    painter.end();
}
