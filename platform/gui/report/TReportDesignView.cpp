/*
 * Draws the design document into a fixed-size widget and turns mouse, keyboard and drag-and-drop
 * input into document edits. Template units are mapped to pixels by zoom and screen DPI plus a
 * fixed border, and Refresh resizes the widget to the canvas after each edit. A mouse press picks
 * one mode (resize, move, band-height drag or rubber band) and saves the selection's starting
 * rectangles; moves apply edits from those saved rectangles, and the release ends the mode. A drag
 * opens one undo step when it starts, so a whole drag is undone at once.
 */
#include "platform/gui/report/TReportDesignView.h"

#include "platform/gui/report/TReportDefinition.h"
#include "platform/gui/report/TReportDesignDocument.h"
#include "platform/gui/report/TReportRenderer.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// MIME type of field drags; the payload is UTF-8 text holding the link and the field name
// separated by a newline.
const char* const TReportDesignView::FieldMimeType = "application/x-kalvex-report-field";

namespace {

// Handle size in view pixels; handles are drawn after the painter transform is removed, so they
// keep their size at any zoom.
constexpr double HandleSize = 6;
constexpr double CaptionHeight = TReportDesignDocument::CaptionHeight;
const QColor GridColor(0x90, 0xA0, 0xC0);

// Grid points in view pixels closer than this are thinned to every n-th step, still on the snap grid.
constexpr double MinGridSpacing = 6;

} // namespace

TReportDesignView::TReportDesignView(TReportDesignDocument& document, QWidget* parent)
    : QWidget(parent), FDocument(document)
{
    setObjectName("designView");
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    Refresh();
}

double TReportDesignView::Scale() const
{
    // At zoom 1 on a 96-DPI screen, one template unit is one pixel; at 144 DPI and zoom 0.5 it is
    // 0.75 pixel.
    return FZoom * logicalDpiX() / 96.0;
}

void TReportDesignView::SetZoom(double zoom)
{
    FZoom = std::clamp(zoom, 0.25, 4.0);
    Refresh();
}

QPointF TReportDesignView::ToView(QPointF units) const
{
    // ToView and ToUnits are exact inverses, with the border offset added after scaling.
    return units * Scale() + QPointF(Border, Border);
}

QPointF TReportDesignView::ToUnits(QPointF view) const
{
    return (view - QPointF(Border, Border)) / Scale();
}

void TReportDesignView::Refresh()
{
    // The widget is fixed to the scaled canvas, rounded up, plus the border on each side, so that
    // a surrounding scroll area can scroll it.
    const QSizeF size = FDocument.CanvasSize() * Scale();
    setFixedSize(static_cast<int>(std::ceil(size.width())) + 2 * Border,
                 static_cast<int>(std::ceil(size.height())) + 2 * Border);
    update();
}

std::vector<QRectF> TReportDesignView::Handles(const QRectF& r) const
{
    const double h = HandleSize;
    std::vector<QRectF> handles;
    // The order is clockwise from the top-left corner: 0 top-left, 1 top, 2 top-right, 3 right, 4
    // bottom-right, 5 bottom, 6 bottom-left, 7 left. mouseMoveEvent relies on these indices.
    const QPointF points[] = {r.topLeft(),     QPointF(r.center().x(), r.top()),
                              r.topRight(),    QPointF(r.right(), r.center().y()),
                              r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                              r.bottomLeft(),  QPointF(r.left(), r.center().y())};
    for (const QPointF& p : points)
        handles.emplace_back(p.x() - h / 2, p.y() - h / 2, h, h);
    return handles;
}

int TReportDesignView::HandleAt(QPointF view) const
{
    // Handles only exist when exactly one object is selected.
    if (FDocument.Selection().size() != 1)
        return -1;
    const QRectF r = FDocument.ObjectRect(FDocument.Selection().front());
    const auto handles = Handles(QRectF(ToView(r.topLeft()), ToView(r.bottomRight())));
    // Each handle gets a 2-pixel margin so it is easier to hit.
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i].adjusted(-2, -2, 2, 2).contains(view))
            return static_cast<int>(i);
    return -1;
}

void TReportDesignView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!FDocument.Page())
        return;
    painter.save();
    painter.translate(Border, Border);
    painter.scale(Scale(), Scale());
    const QSizeF canvas = FDocument.CanvasSize();
    painter.fillRect(QRectF(QPointF(0, 0), canvas), Qt::white);
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DashLine));
    painter.drawRect(FDocument.Printable());

    // Captions stay readable (8 screen pixels at least) when the page is zoomed out to fit.
    QFont caption("DejaVu Sans");
    // The pixel size is at least 10 units and at most the caption height minus 3. Example: at
    // scale 1, 8.5 becomes 10; at scale 0.5, 17 becomes 13.
    caption.setPixelSize(static_cast<int>(std::clamp(8.5 / Scale(), 10.0, CaptionHeight - 3)));
    const auto bands = FDocument.Bands();
    // The drawn step is a whole multiple of GridStep with points at least MinGridSpacing pixels
    // apart. Example: a step of 2 pixels is drawn every third step, 6 pixels apart; the 1e-6
    // tolerance keeps the last row and column despite rounding.
    if (FDocument.SnapToGrid && FDocument.GridStep > 0) {
        // Objects snap relative to their band's corner, so each band carries its own grid.
        const double step = FDocument.GridStep * std::ceil(MinGridSpacing / (FDocument.GridStep * Scale()));
        QPolygonF points;
        for (const auto& box : bands)
            for (double y = box.Rect.top(); y <= box.Rect.bottom() + 1e-6; y += step)
                for (double x = box.Rect.left(); x <= box.Rect.right() + 1e-6; x += step)
                    points << QPointF(x, y);
        painter.setPen(QPen(GridColor, 0));
        painter.drawPoints(points);
    }
    for (const auto& box : bands) {
        // A band caption is highlighted only when the band is selected on its own, with no objects
        // selected.
        const bool selectedBand = FDocument.SelectedBand() == box.Band && FDocument.Selection().empty();
        painter.fillRect(box.Caption, selectedBand ? QColor(0xB0, 0xC8, 0xF0) : QColor(0xE4, 0xEA, 0xF4));
        painter.setPen(QColor(0x30, 0x40, 0x60));
        painter.setFont(caption);
        painter.drawText(box.Caption.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         TReportDesignDocument::BandCaption(*box.Band));
        painter.setPen(QPen(QColor(0xA0, 0xB0, 0xD0), 0));
        painter.drawRect(box.Rect);
        for (const auto& child : box.Band->Children()) {
            const auto def = ReadObjectDef(*child);
            if (!def)
                continue;
            const QRectF r = def->Rect.translated(box.Rect.topLeft());
            // A memo without a frame gets a dotted outline so that it can still be seen and
            // grabbed in the designer.
            if (def->Kind == TObjectDef::Memo && !def->Frame.Any()) {
                painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0, Qt::DotLine));
                painter.drawRect(r);
            }
            DrawReportObject(painter, *def, r, def->Text);
        }
    }
    painter.restore();

    // The rubber band is drawn in view pixels after the transform is restored, from the press
    // point to the last mouse position.
    if (FMode == TMode::Rubber && FDragStarted) {
        painter.setPen(QPen(QColor(0x20, 0x60, 0xE0), 1, Qt::DashLine));
        painter.setBrush(QColor(0x20, 0x60, 0xE0, 0x20));
        painter.drawRect(QRectF(FPressView, FRubberEnd).normalized());
    }

    // Selection in screen pixels, so that handles keep their size at every zoom.
    painter.setPen(QPen(QColor(0x20, 0x60, 0xE0), 1));
    for (const TReportElement* object : FDocument.Selection()) {
        const QRectF r = FDocument.ObjectRect(object);
        const QRectF v(ToView(r.topLeft()), ToView(r.bottomRight()));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(v.normalized());
        // Handles appear only for a single selection, matching HandleAt.
        if (FDocument.Selection().size() == 1) {
            painter.setBrush(QColor(0x20, 0x60, 0xE0));
            for (const QRectF& h : Handles(v))
                painter.drawRect(h);
        }
    }
}

void TReportDesignView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    FPressView = event->position();
    FPressUnits = ToUnits(FPressView);
    FDragStarted = false;
    FMode = TMode::None;
    FHandle = HandleAt(FPressView);
    // The order decides priority: a handle first, then an object, then a band's bottom edge, and a
    // rubber band last.
    if (FHandle >= 0) {
        FMode = TMode::Resize;
    } else if (TReportElement* object = FDocument.ObjectAt(FPressUnits)) {
        const bool toggle = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        // A plain click on an already selected object keeps a multiple selection, so the whole
        // group can be dragged. A toggle click that deselects the object sets no mode.
        if (toggle || !FDocument.IsSelected(object))
            FDocument.Select(object, toggle);
        FMode = FDocument.IsSelected(object) ? TMode::Move : TMode::None;
    } else {
        FBand = nullptr;
        // A press within 3 screen pixels of a band's bottom edge starts a height drag; when two
        // bands match, the later one in the loop wins.
        for (const auto& box : FDocument.Bands())
            if (std::fabs(FPressUnits.y() - box.Rect.bottom()) * Scale() <= 3 &&
                FPressUnits.x() >= box.Rect.left() && FPressUnits.x() <= box.Rect.right())
                FBand = box.Band;
        if (FBand) {
            FMode = TMode::BandHeight;
            FStartHeight = FBand->Number("Height", 0);
            FDocument.SelectBand(FBand);
        } else {
            // A click selects the band; dragging from there draws a rubber band over objects.
            FMode = TMode::Rubber;
            FRubberEnd = FPressView;
            const bool add = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
            TReportElement* band = FDocument.BandAt(FPressUnits);
            if (band && !add)
                FDocument.SelectBand(band);
            else if (!add)
                FDocument.ClearSelection();
        }
    }
    FStartRects.clear();
    // Start rectangles are stored in selection order, because PlaceSelection and the resize code
    // pair them with the selection by index.
    for (const TReportElement* object : FDocument.Selection())
        FStartRects.emplace_back(object->Number("Left", 0), object->Number("Top", 0),
                                 object->Number("Width", 0), object->Number("Height", 0));
    update();
}

void TReportDesignView::mouseMoveEvent(QMouseEvent* event)
{
    if (FMode == TMode::None || !(event->buttons() & Qt::LeftButton))
        return;
    // The delta is always taken from the press point, not from the last move, so snapping does not
    // add up over the drag.
    const QPointF delta = ToUnits(event->position()) - FPressUnits;
    if (!FDragStarted) {
        // A move under 3 pixels (Manhattan length) is ignored, so a click never changes the
        // template.
        if ((event->position() - FPressView).manhattanLength() < 3)
            return;
        FDragStarted = true;
        // The undo step opens once, at the start of the drag; a rubber band changes only the
        // selection and opens none.
        if (FMode != TMode::Rubber)
            FDocument.BeginChange();
    }
    if (FMode == TMode::Rubber) {
        FRubberEnd = event->position();
        update();
        return;
    }
    if (FMode == TMode::Move) {
        FDocument.PlaceSelection(FStartRects, delta.x(), delta.y());
    } else if (FMode == TMode::Resize && !FStartRects.empty()) {
        QRectF r = FStartRects.front();
        // Both edges are snapped. Example: for handle 3 (right) only the right edge changes, and
        // it is kept at least at the left edge, so the width never goes below zero.
        const double left = FDocument.Snap(r.left() + delta.x()),
                     right = FDocument.Snap(r.right() + delta.x());
        const double top = FDocument.Snap(r.top() + delta.y()),
                     bottom = FDocument.Snap(r.bottom() + delta.y());
        if (FHandle == 0 || FHandle == 6 || FHandle == 7)
            r.setLeft(std::min(left, r.right()));
        if (FHandle == 2 || FHandle == 3 || FHandle == 4)
            r.setRight(std::max(right, r.left()));
        if (FHandle == 0 || FHandle == 1 || FHandle == 2)
            r.setTop(std::min(top, r.bottom()));
        if (FHandle == 4 || FHandle == 5 || FHandle == 6)
            r.setBottom(std::max(bottom, r.top()));
        FDocument.SetObjectRect(FDocument.Selection().front(), r);
    } else if (FMode == TMode::BandHeight && FBand) {
        FDocument.SetBandHeight(FBand, FDocument.Snap(FStartHeight + delta.y()));
    }
    Refresh();
}

void TReportDesignView::mouseReleaseEvent(QMouseEvent* event)
{
    // A rubber band selects by the rectangle from the press to the release point. Dropping moved
    // objects on a band calls MoveSelectionToBand without BeginChange, so the move into the band
    // joins the drag's undo step.
    if (FDragStarted && FMode == TMode::Rubber) {
        FDocument.SelectIn(QRectF(FPressUnits, ToUnits(event->position())),
                           event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    } else if (FDragStarted && FMode == TMode::Move) {
        // Dropped over another band, the objects move into it (a part of the same undo step).
        if (TReportElement* band = FDocument.BandAt(ToUnits(event->position())))
            FDocument.MoveSelectionToBand(band);
    }
    FMode = TMode::None;
    FDragStarted = false;
    Refresh();
}

void TReportDesignView::keyPressEvent(QKeyEvent* event)
{
    const auto& selection = FDocument.Selection();
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Delete:
        FDocument.DeleteSelection();
        Refresh();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (selection.empty())
        return;
    // A key step is one grid step when snapping is on, otherwise one template unit.
    const double step = FDocument.SnapToGrid ? FDocument.GridStep : 1.0;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Fixed merge keys make a run of key presses of one kind a single undo step, until another
        // edit starts a step with a different key.
        FDocument.BeginChange("keys-size");
        FDocument.ResizeSelection(dx * step, dy * step);
    } else {
        FDocument.BeginChange("keys-move");
        FDocument.MoveSelection(dx * step, dy * step);
    }
    Refresh();
}

void TReportDesignView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(FieldMimeType))
        event->acceptProposedAction();
}

void TReportDesignView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(FieldMimeType))
        event->acceptProposedAction();
}

void TReportDesignView::dropEvent(QDropEvent* event)
{
    // Any payload that does not split into exactly two parts is ignored without accepting the
    // drop.
    const QStringList parts = QString::fromUtf8(event->mimeData()->data(FieldMimeType)).split('\n');
    if (parts.size() != 2)
        return;
    FDocument.AddFieldMemo(parts[0], parts[1], ToUnits(event->position()));
    event->acceptProposedAction();
    Refresh();
}
