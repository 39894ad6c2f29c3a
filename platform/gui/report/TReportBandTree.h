#pragma once
// TReportBandTree: the bands of one template page by their part: the page's own bands (title, page and
// column headers and footers, summary) and, for each data band, the header, footer and groups printed
// around its rows and the data bands nested under it.
#include "platform/gui/report/TReportDefinition.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

struct TReportDataNode
{
    const TBandDef* Data = nullptr;
    const TBandDef* Header = nullptr;
    const TBandDef* Footer = nullptr;
    std::vector<const TBandDef*> Groups;       // outermost first
    std::vector<const TBandDef*> GroupFooters; // by group; null where a group has none
    std::vector<TReportDataNode*> Details;
};

class TReportBandTree
{
public:
    /// The page must outlive the tree.
    explicit TReportBandTree(const TPageDef& page);
    TReportBandTree(const TReportBandTree&) = delete;
    TReportBandTree& operator=(const TReportBandTree&) = delete;

    /// The first band of each page-level kind, or null.
    const TBandDef* Title = nullptr;
    const TBandDef* Header = nullptr;
    const TBandDef* Footer = nullptr;
    const TBandDef* Summary = nullptr;
    const TBandDef* ColumnHeader = nullptr;
    const TBandDef* ColumnFooter = nullptr;

    /// The master bands in template order.
    const std::vector<TReportDataNode*>& Roots() const { return FRoots; }
    const std::vector<std::unique_ptr<TReportDataNode>>& Nodes() const { return FNodes; }
    /// Names compared without regard to letter case; null when no band bears it.
    const TBandDef* BandNamed(const QString& name) const;

private:
    std::vector<TReportDataNode*> FRoots;
    std::vector<std::unique_ptr<TReportDataNode>> FNodes;
    QHash<QString, const TBandDef*> FBandsByName;
};
