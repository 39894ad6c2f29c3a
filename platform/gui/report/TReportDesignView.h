#pragma once
// TReportDesignView: the designer's drawing of one template page: bands with their names, the grid the
// objects snap to, objects drawn by the report renderer with their expressions as written, the selection
// with its handles; mouse and keys select (also with a rubber band), move (also into another band) and
// resize objects and bands, and fields dropped from the field list become memos.
#include <QRectF>
#include <QWidget>

#include <vector>

class TReportDesignDocument;
class TReportElement;

class TReportDesignView : public QWidget
{
    Q_OBJECT
public:
    /// Mime type of a field dragged from the field list: "link\nfield" in UTF-8.
    static const char* const FieldMimeType;
    /// Grey margin around the paper, in widget pixels.
    static constexpr int Border = 16;

    TReportDesignView(TReportDesignDocument& document, QWidget* parent = nullptr);

    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);
    /// Widget pixels of a point in template units, and back.
    QPointF ToView(QPointF units) const;
    QPointF ToUnits(QPointF view) const;
    /// Recomputes the size after the document changed and repaints.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class TMode
    {
        None,
        Move,
        Resize,
        BandHeight,
        Rubber
    };
    double Scale() const;
    /// Handle under the point (0..7 clockwise from top-left) of the single selected object, or -1.
    int HandleAt(QPointF view) const;
    std::vector<QRectF> Handles(const QRectF& viewRect) const;

    TReportDesignDocument& FDocument;
    double FZoom = 1.0;
    TMode FMode = TMode::None;
    bool FDragStarted = false;
    QPointF FPressUnits;
    QPointF FPressView;
    std::vector<QRectF> FStartRects; // per selected object, relative to its band
    int FHandle = -1;
    TReportElement* FBand = nullptr;
    double FStartHeight = 0;
    QPointF FRubberEnd; // view pixels
};
