#pragma once
// TReportDesignDocument: the editing side of the report designer, without widgets: the layout of a
// template page in design mode (bands stacked under their captions, named in Czech), the selection, the
// edits (move, move into another band, resize, add, delete, attributes) and undo and redo over
// whole-template snapshots.
#include "platform/gui/report/TReportTemplate.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class TReportDesignDocument
{
public:
    /// The template is edited in place; it is not owned. A template without pages gets one A4 page.
    explicit TReportDesignDocument(TReportTemplate& report);

    TReportTemplate& Template() { return FTemplate; }

    // --- Names shown to the user ---------------------------------------------------------------------
    struct TKindTitle
    {
        const char* Element;
        const char* Title; // UTF-8
    };
    /// Band kinds the designer adds, in the order of its menu.
    static const std::vector<TKindTitle>& BandKinds();
    /// Czech name of a band or object kind ("Titulek reportu", "Text"); the element name when unknown.
    static QString KindTitle(const QString& elementName);
    /// "Titulek reportu (ReportTitle1)", followed by the band's link or group condition.
    static QString BandCaption(const TReportElement& band);

    // --- Pages and layout (template units from the paper's corner) ---------------------------------
    int PageCount() const;
    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int index);
    TReportElement* Page() const;
    QRectF Printable() const;
    /// The paper, lengthened when the stacked bands need more room.
    QSizeF CanvasSize() const;

    struct TBandBox
    {
        TReportElement* Band;
        QRectF Rect;    // the band itself
        QRectF Caption; // the name strip above it
    };
    static constexpr double CaptionHeight = 16;
    std::vector<TBandBox> Bands() const;
    /// Band of an object, or the band itself.
    TReportElement* BandOf(const TReportElement* element) const;
    QRectF BandRect(const TReportElement* band) const;
    QRectF ObjectRect(const TReportElement* object) const;
    /// Topmost object under the point, or nullptr.
    TReportElement* ObjectAt(QPointF point) const;
    /// Objects whose rectangles meet the rectangle, in band order.
    std::vector<TReportElement*> ObjectsIn(const QRectF& rect) const;
    /// Band whose rectangle or caption holds the point, or nullptr.
    TReportElement* BandAt(QPointF point) const;

    // --- Selection -----------------------------------------------------------------------------------
    const std::vector<TReportElement*>& Selection() const { return FSelection; }
    bool IsSelected(const TReportElement* object) const;
    void Select(TReportElement* object, bool toggle = false);
    void SelectBand(TReportElement* band);
    TReportElement* SelectedBand() const { return FSelectedBand; }
    void ClearSelection();
    /// Selects the objects that the rectangle meets, added to the selection when add is set.
    void SelectIn(const QRectF& rect, bool add);

    // --- Edits ---------------------------------------------------------------------------------------
    /// Starts one undo step; a step with the same non-empty key as the last one joins it.
    void BeginChange(const QString& mergeKey = {});
    bool SnapToGrid = true;
    double GridStep = ReportUnitsPerMm; // one millimetre
    double Snap(double value) const;
    /// Position and size relative to the object's band.
    void SetObjectRect(TReportElement* object, const QRectF& rect);
    /// Moves every selected object by the given units, snapping to the grid along the axes that move.
    void MoveSelection(double dx, double dy);
    /// Puts the selected objects at their start positions (relative to their bands) moved by the units.
    void PlaceSelection(const std::vector<QRectF>& starts, double dx, double dy);
    /// Widens and heightens every selected object by the given units.
    void ResizeSelection(double dw, double dh);
    /// Moves the selected objects of other bands into band where they stand on the page, snapped to the grid.
    void MoveSelectionToBand(TReportElement* band);
    void SetBandHeight(TReportElement* band, double height);
    void SetAttribute(TReportElement* element, const QString& name, const QString& value,
                      const QString& mergeKey);
    /// Adds "TfrxMemoView", "TfrxLineView", "TfrxShapeView" or "TfrxPictureView" at a point of the band.
    TReportElement* AddObject(const QString& elementName, TReportElement* band, QPointF inBand);
    /// A memo with [Link."Field"] at a point of the page (on the band there, else the nearest one).
    TReportElement* AddFieldMemo(const QString& link, const QString& field, QPointF point);
    /// Adds a band of the kind in its place among the others ("TfrxMasterData", ...): group headers and
    /// footers around the selected (else the last) master band, innermost nearest to it, detail bands
    /// after it, a child band after the selected (else the last) band, linked from it by "Child".
    TReportElement* AddBand(const QString& elementName, const QString& dataSetName = {});
    /// The page's bands of that element kind, in page order.
    std::vector<TReportElement*> BandsOfKind(const QString& elementName) const;
    void RemoveBand(TReportElement* band);
    /// Deletes the selected objects, or the selected band when no object is selected.
    void DeleteSelection();

    // --- Undo ----------------------------------------------------------------------------------------
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    void Undo();
    void Redo();
    bool Modified() const { return FState != FSavedState; }
    void MarkSaved()
    {
        FSavedState = FState;
        FLastMergeKey.clear();
    }

    /// Called after every change of the template or the selection.
    std::function<void()> OnChanged;

private:
    struct TSnapshot
    {
        TReportTemplate Template;
        int State;
    };
    void Restore(TSnapshot& from, std::vector<TSnapshot>& pushTo);
    void MoveObject(TReportElement* object, QPointF from, double dx, double dy);
    void RenumberBands();
    /// Index in Bands() before which a new band of the kind goes.
    size_t InsertPosition(const QString& elementName, const std::vector<TBandBox>& bands) const;
    void Changed() const;

    TReportTemplate& FTemplate;
    int FPageIndex = 0;
    std::vector<TReportElement*> FSelection;
    TReportElement* FSelectedBand = nullptr;
    std::vector<TSnapshot> FUndo;
    std::vector<TSnapshot> FRedo;
    QString FLastMergeKey;
    int FState = 0;
    int FSavedState = 0;
    int FNextState = 1;
};
