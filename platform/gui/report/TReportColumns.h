#pragma once
// TReportColumns: where bands stand across the page: the page's columns, which the data bands and those
// around them run down left to right, and a data band's own columns, which its rows fill across line by
// line (label sheets). Positions are template units.
#include "platform/gui/report/TReportDefinition.h"

#include <QRectF>

class TReportColumns
{
public:
    void BeginSection(const TPageDef& page);
    /// A new page begins: the first column, no line of rows open.
    void ResetPage();
    /// Where the columns of this page begin, below its headers.
    void SetTop(double y);
    /// A page column band after a spanning one starts the columns; a spanning band after them goes below
    /// the lowest column. The vertical position the band starts at.
    double Enter(const TBandDef& band, double y);
    bool CanMoveRight() const { return FInColumns && FColumn + 1 < FPage->Columns; }
    /// The next page column: the vertical position it begins at.
    double MoveRight();
    /// The band's distance from the printable area's left edge.
    double Left(const TBandDef& band) const;
    void Placed(double bottom);

    /// A band's own columns: whether it runs across; moves y to its line for a row beside the one before.
    bool NextAcross(const TBandDef& band, double& y);
    /// Whether the row would stand beside another of its line.
    bool BesideAnother() const { return FAcross.Band && FAcross.Column > 0; }
    /// Starts a line of the band's rows at y (after a new page or column, or below a full line).
    void StartLine(const TBandDef& band, double y);
    /// The line's bottom, where the next band goes.
    double LineBottom() const { return FAcross.Bottom; }
    /// After a row is placed down to y: the line's bottom, below which the next band goes.
    double EndRow(const TBandDef& band, double y);

private:
    const TPageDef* FPage = nullptr;
    int FColumn = 0; // the page column the data bands now run down
    double FColumnWidth = 0;
    bool FInColumns = false;
    double FColumnTop = 0;     // where the columns of this page begin
    double FColumnsBottom = 0; // the lowest point any column has reached
    struct TAcross
    {
        const TBandDef* Band = nullptr; // the data band whose rows run across its own columns
        int Column = 0;
        double Top = 0, Bottom = 0; // of the line being filled
    } FAcross;
};
