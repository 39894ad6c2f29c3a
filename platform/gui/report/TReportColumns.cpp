/*
 * Tracks where bands stand across a page: the page's own columns, which column bands run down one
 * after another, and a data band's own columns, whose rows fill a line across before the next line
 * starts. BeginSection must come first, since every later call reads the page it stores. A new
 * printed page takes ResetPage and SetTop; each band takes Enter before it is placed and Placed
 * after. NextAcross, StartLine and EndRow keep the line of rows open in FAcross.
 */
#include "platform/gui/report/TReportColumns.h"

#include "platform/gui/report/TReportTemplate.h"

#include <algorithm>

namespace {

bool IsColumnBand(TBandKind kind)
{
    switch (kind) {
    case TBandKind::Header:
    case TBandKind::MasterData:
    case TBandKind::DetailData:
    case TBandKind::SubdetailData:
    case TBandKind::Footer:
    case TBandKind::GroupHeader:
    case TBandKind::GroupFooter:
    case TBandKind::Child:
        return true;
    default:
        return false;
    }
}

} // namespace

void TReportColumns::BeginSection(const TPageDef& page)
{
    FPage = &page;
    // A page column width in millimetres is converted to units; without one the printable width is
    // shared equally, e.g. 3 columns over 600 units give 200 each.
    FColumnWidth = page.ColumnWidth > 0 ? page.ColumnWidth * ReportUnitsPerMm
                                        : page.PrintableUnits().width() / page.Columns;
    FInColumns = false;
}

void TReportColumns::ResetPage()
{
    FColumn = 0;
    FAcross.Band = nullptr;
}

void TReportColumns::SetTop(double y)
{
    FColumnTop = FColumnsBottom = y;
}

double TReportColumns::Enter(const TBandDef& band, double y)
{
    // With a single page column, y passes through unchanged and no column state is kept.
    if (FPage->Columns <= 1)
        return y;
    const bool inColumns = IsColumnBand(band.Kind);
    // The first column band after a spanning band opens the columns at y; a spanning band after
    // column bands goes below the lowest column and starts again from the first.
    if (inColumns && !FInColumns) {
        FColumnTop = FColumnsBottom = y;
        FColumn = 0;
    } else if (!inColumns && FInColumns) {
        y = std::max(y, FColumnsBottom);
        FColumn = 0;
    }
    FInColumns = inColumns;
    return y;
}

double TReportColumns::MoveRight()
{
    ++FColumn;
    return FColumnTop;
}

double TReportColumns::Left(const TBandDef& band) const
{
    // The page column's offset, plus the offset of the band's own column only while its line is
    // open.
    double left = FColumn * FColumnWidth;
    if (FAcross.Band == &band) {
        // The band's column width is taken as it stands; otherwise the band's width, or the
        // printable width, less the gaps, is shared. Example: width 500, 3 columns, gap 10: (500 -
        // 20) / 3 = 160, so the third column starts at 2 × 170 = 340.
        const double width =
            band.ColumnWidth > 0
                ? band.ColumnWidth
                : std::max(0.0, (band.Width > 0 ? band.Width : FPage->PrintableUnits().width()) -
                                    band.ColumnGap * (band.Columns - 1)) /
                      band.Columns;
        left += FAcross.Column * (width + band.ColumnGap);
    }
    return left;
}

void TReportColumns::Placed(double bottom)
{
    FColumnsBottom = std::max(FColumnsBottom, bottom);
}

// Rows of a data band with columns of its own fill a line left to right, then the next line below; any
// other band ends the line.
bool TReportColumns::NextAcross(const TBandDef& band, double& y)
{
    if (band.Columns <= 1) {
        FAcross.Band = nullptr;
        return false;
    }
    // The next column on the same line goes back up to the line's top; a full line, or another
    // band's row, starts a new line at y.
    if (FAcross.Band == &band && FAcross.Column + 1 < band.Columns) {
        ++FAcross.Column;
        y = FAcross.Top;
    } else {
        StartLine(band, y);
    }
    return true;
}

void TReportColumns::StartLine(const TBandDef& band, double y)
{
    // The line starts in the first column, with its top and bottom both at y.
    FAcross = {&band, 0, y, y};
}

double TReportColumns::EndRow(const TBandDef& band, double y)
{
    if (FAcross.Band != &band)
        return y; // the row was cut over pages: its line ended there
    // The line's bottom is the lowest of its rows so far.
    FAcross.Bottom = std::max(FAcross.Bottom, y);
    return FAcross.Bottom;
}
