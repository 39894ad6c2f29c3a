/*
 * Builds one band's objects as they will be drawn. Layout takes each object's current content from
 * the evaluator, grows stretching memos to their text, moves the objects below them down with
 * Shift, and sets the band's height from the lowest object. HeightOf runs the same layout and
 * keeps only the height. Cut then splits an already laid band at the room left, and breaks a memo
 * that crosses the cut at whole lines through FittingLength. Font metrics and per-character
 * advances are cached in FMetrics, keyed by the address of the object definition that supplies the
 * font.
 */
#include "platform/gui/report/TReportBandLayout.h"

#include "platform/gui/report/TReportEvaluator.h"
#include "platform/gui/report/TReportRenderer.h"

#include <QTextLayout>

#include <algorithm>

TReportBandLayout::TReportBandLayout(TReportEvaluator& evaluator) : FEvaluator(evaluator) {}

// The band's height as it would be placed now, for keeping bands together.
double TReportBandLayout::HeightOf(const TBandDef& band)
{
    // An invisible band takes no room, and its memos are not evaluated for it.
    if (!band.Visible)
        return 0;
    double height = 0;
    // The objects are laid out in full, memos evaluated, only to learn the height; the laid
    // objects are thrown away.
    Layout(band, height);
    return height;
}

std::vector<TReportLaidObject> TReportBandLayout::Layout(const TBandDef& band, double& height)
{
    std::vector<TReportLaidObject> laid;
    laid.reserve(band.Objects.size());
    for (const auto& object : band.Objects) {
        TReportLaidObject l;
        l.Def = l.Look = &object;
        l.Rect = object.Rect;
        // Look starts as the object itself and becomes the look of the highlight that holds;
        // stretching and shifting read Def, drawing reads Look.
        if (object.Kind == TObjectDef::Memo) {
            l.Text = FEvaluator.Evaluate(object);
            l.Look = FEvaluator.Highlighted(object);
        } else if (object.Kind == TObjectDef::CheckBox) {
            // A check box with neither an expression nor a bound field keeps the state it was
            // designed with.
            l.Checked = object.CheckWritten.isEmpty()
                            ? object.Checked
                            : FEvaluator.Holds(object.CheckExpr, object.CheckWritten);
        } else if (object.Kind == TObjectDef::Picture && !object.ImageSourceText.isEmpty()) {
            l.Image = FEvaluator.PictureOf(object);
        }
        laid.push_back(std::move(l));
    }
    // The design height is the floor: a band that does not stretch keeps it even when its memos'
    // text runs past their boxes.
    height = band.Height;
    if (!band.Stretched)
        return laid;
    bool grown = false;
    for (auto& l : laid) {
        const TObjectDef& o = *l.Def;
        // Only memos set to their actual height grow; those turned by 90 or 270 degrees keep their
        // design box.
        if (o.Kind != TObjectDef::Memo || o.StretchMode != TObjectDef::ActualHeight || o.Rotation == 90 ||
            o.Rotation == 270)
            continue;
        // Measured in the highlight's font, because a highlight may change the font and so the
        // text's height.
        const double need = TextHeight(*l.Look, o.Rect.width(), l.Text);
        // The epsilon keeps rounding noise in the measured height from counting as growth.
        if (need > l.Rect.height() + ReportEpsilon) {
            l.Rect.setHeight(need);
            grown = true;
        }
    }
    // Without growth every object already stands at its design place, so no shifting is needed.
    if (grown)
        Shift(laid);
    // Objects sized to the band are left out of the height they take, so they cannot hold it up
    // themselves.
    for (const auto& l : laid)
        if (l.Def->StretchMode != TObjectDef::MaxHeight)
            height = std::max(height, l.Rect.bottom());
    // Example: band 20 high, a memo grown to bottom 35, a max-height box at 0 to 10: the band is
    // 35 high and the box runs to 35; a box already deeper keeps its own bottom.
    for (auto& l : laid)
        if (l.Def->StretchMode == TObjectDef::MaxHeight)
            l.Rect.setBottom(std::max(l.Rect.bottom(), height));
    return laid;
}

// Objects below a grown one move down by its growth, as their shift mode allows.
void TReportBandLayout::Shift(std::vector<TReportLaidObject>& laid)
{
    // Indexes into laid, ordered by design top; the stable sort keeps template order among objects
    // with the same top.
    std::vector<size_t> order(laid.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return laid[a].Def->Rect.top() < laid[b].Def->Rect.top(); });
    // Objects are handled top down, so an object above has already been moved, and its laid bottom
    // carries both its own growth and any shift it took.
    for (size_t k = 0; k < order.size(); ++k) {
        TReportLaidObject& o = laid[order[k]];
        if (o.Def->ShiftMode == TObjectDef::ShiftNever)
            continue;
        const QRectF& design = o.Def->Rect;
        double shift = 0;
        for (size_t j = 0; j < k; ++j) {
            const TReportLaidObject& above = laid[order[j]];
            const QRectF& d = above.Def->Rect;
            // Only objects whose design box ends at or above this one's design top can push it
            // down.
            if (d.bottom() > design.top() + ReportEpsilon)
                continue;
            // A shift-when-overlapped object is pushed only by objects above that also overlap it
            // across.
            if (o.Def->ShiftMode == TObjectDef::ShiftWhenOverlapped &&
                (d.right() <= design.left() + ReportEpsilon || d.left() >= design.right() - ReportEpsilon))
                continue;
            // The shift is the greatest growth among those above. Example: A at 0 to 10 grows to
            // 30; B at 12 to 20 moves to 32 to 40; C at 22 sees both A and B grown by 20 and moves
            // to 42.
            shift = std::max(shift, above.Rect.bottom() - d.bottom());
        }
        // Moving keeps the object's own height, grown or not.
        if (shift > 0)
            o.Rect.moveTop(design.top() + shift);
    }
}

// What lies above the cut stays, what lies below moves up to the top of the next part; a memo across
// the cut is split between whole lines.
std::pair<std::vector<TReportLaidObject>, std::vector<TReportLaidObject>>
TReportBandLayout::Cut(std::vector<TReportLaidObject> laid, double room)
{
    // Objects that end at the cut stay in now; those that start at it or below move to later; the
    // epsilon lets an object touching the cut count as on one side.
    std::vector<TReportLaidObject> now, later;
    for (auto& o : laid) {
        if (o.Rect.bottom() <= room + ReportEpsilon) {
            now.push_back(o);
        } else if (o.Rect.top() >= room - ReportEpsilon) {
            o.Rect.translate(0, -room);
            later.push_back(o);
        } else {
            // An object across the cut becomes two: the part down to the cut, and the rest from
            // the top of the next part, with the same content.
            TReportLaidObject first = o, rest = o;
            first.Rect.setBottom(room);
            rest.Rect = QRectF(o.Rect.left(), 0, o.Rect.width(), o.Rect.bottom() - room);
            // Only a memo's text is split; any other object is drawn in both parts with the same
            // content, each part clipped to its own box.
            if (o.Def->Kind == TObjectDef::Memo && !o.Text.isEmpty()) {
                // Measured in the look's font in the part's box; a cut of zero leaves the first
                // part empty and moves all the text on.
                const qsizetype cut = FittingLength(*o.Look, first.Rect, o.Text);
                first.Text = o.Text.left(cut);
                rest.Text = o.Text.mid(cut);
                // The break between the parts goes; a text that begins on the next part keeps its start.
                while (cut > 0 && !rest.Text.isEmpty() &&
                       (rest.Text.front() == ' ' || rest.Text.front() == '\n'))
                    rest.Text.remove(0, 1);
                // The first part also loses trailing blanks and newlines, so nothing blank is left
                // before the cut.
                while (first.Text.endsWith('\n') || first.Text.endsWith(' '))
                    first.Text.chop(1);
            }
            now.push_back(first);
            later.push_back(rest);
        }
    }
    return {std::move(now), std::move(later)};
}

// Looked up by the address of the definition, so each highlight look, being a definition of its
// own, gets its own entry; advances start at -1, meaning not yet measured.
TReportBandLayout::TMeasure& TReportBandLayout::Measure(const TObjectDef& o)
{
    auto found = FMetrics.find(&o);
    if (found == FMetrics.end())
        found = FMetrics
                    .emplace(&o, TMeasure{QFontMetricsF(MakeReportFont(o.Font)),
                                          std::vector<double>(LatinChars, -1.0)})
                    .first;
    return found->second;
}

// The width of one line from the widths of its characters (fonts are laid out without kerning);
// nullopt for a text with characters outside the table.
std::optional<double> TReportBandLayout::LineWidth(TMeasure& m, const QString& text)
{
    // Advances are measured once per character and then reused, so repeated checks of the same
    // memo cost little.
    double width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Any character at or past the table's end, surrogates included, gives no width, and the
        // caller measures the whole text with the font instead.
        if (u >= LatinChars)
            return std::nullopt;
        double& advance = m.Advances[u];
        if (advance < 0)
            advance = m.Metrics.horizontalAdvance(c);
        width += advance;
    }
    return width;
}

int TReportBandLayout::TextFlags(const TObjectDef& o)
{
    // The alignment bits, plus word wrapping when the memo wraps.
    return static_cast<int>(o.Align) | (o.WordWrap ? Qt::TextWordWrap : 0);
}

double TReportBandLayout::TextHeight(const TObjectDef& o, double width, const QString& text)
{
    // Empty text needs no height, so an empty stretching memo never grows.
    if (text.isEmpty())
        return 0;
    // The width is kept at 1 or more so gaps wider than the box still leave a width to wrap in;
    // the box is tall enough that the height is never cut off.
    const double inner = std::max(1.0, width - 2 * o.GapX);
    const QRectF r = Measure(o).Metrics.boundingRect(QRectF(0, 0, inner, 1e7), TextFlags(o), text);
    return r.height() + 2 * o.GapY;
}

bool TReportBandLayout::Overflows(const TObjectDef& o, const QRectF& box, const QString& text)
{
    if (text.isEmpty())
        return false;
    // Text turned to stand across runs along the box's height, so width and height swap.
    const bool across = o.Rotation == 90 || o.Rotation == 270;
    const double w = (across ? box.height() : box.width()) - 2 * o.GapX;
    const double h = (across ? box.width() : box.height()) - 2 * o.GapY;
    TMeasure& m = Measure(o);
    const QFontMetricsF& fm = m.Metrics;
    // A single line whose height fits is checked from the cached advances first; the half unit of
    // margin leaves a line within half a unit of the edge to the full measurement below.
    if (fm.height() <= h + 0.5 && !text.contains('\n')) {
        const auto width = LineWidth(m, text);
        if (width ? *width <= w - 0.5 : fm.horizontalAdvance(text) <= w)
            return false;
    }
    // The full check wraps the text as drawn and lets it overrun by half a unit before it counts
    // as overflowing.
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, w), 1e7), TextFlags(o), text);
    return r.height() > h + 0.5 || r.width() > w + 0.5;
}

// How many characters of the text fit in the box, whole lines only: none when not even the first line
// fits, which then goes on with the rest rather than showing its top above the cut.
qsizetype TReportBandLayout::FittingLength(const TObjectDef& o, const QRectF& box, const QString& text)
{
    QString laidText = text;
    // One line separator replaces each newline, so the layout breaks lines there while positions
    // in the text stay the same as in the original.
    laidText.replace('\n', QChar::LineSeparator);
    QTextLayout layout(laidText, MakeReportFont(o.Font));
    QTextOption option;
    // Without word wrap, lines break only at those separators.
    option.setWrapMode(o.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double width = std::max(1.0, box.width() - 2 * o.GapX);
    const double room = box.height() - 2 * o.GapY;
    const double leading = Measure(o).Metrics.leading();
    double y = 0;
    qsizetype end = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        y += (i > 0 ? leading : 0) + line.height();
        if (y > room + ReportEpsilon)
            break;
        // The text up to the end of the last line that fits wholly; it stays 0 when not even the
        // first line fits.
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return end;
}
