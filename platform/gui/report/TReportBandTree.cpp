/*
 * Walks the page's bands once, in the page's order, and sorts them into the tree. Page-level kinds
 * keep only the first band of each kind. Headers and group headers wait until the next data band
 * takes them. A data band nests under the last data band seen at a shallower level, and footers
 * and group footers go to the deepest data band still without one. FNodes owns every node; Roots
 * and each node's Details hold plain pointers into them, and every band pointer points into the
 * page.
 */
#include "platform/gui/report/TReportBandTree.h"

#include <algorithm>

TReportBandTree::TReportBandTree(const TPageDef& page)
{
    // Names are stored lower-cased so BandNamed ignores case; when two bands share a name, the
    // hash keeps the later one.
    for (const auto& band : page.Bands)
        if (!band.Name.isEmpty())
            FBandsByName.insert(band.Name.toLower(), &band);
    const TBandDef* pendingHeader = nullptr;
    std::vector<const TBandDef*> pendingGroups;
    // Indexed by data level 1 to 3; slot 0 is never used, because data bands have levels 1 to 3.
    TReportDataNode* lastAtLevel[4] = {};
    for (const auto& band : page.Bands) {
        switch (band.Kind) {
        case TBandKind::ReportTitle:
            // A second band of a page-level kind is ignored.
            Title = Title ? Title : &band;
            break;
        case TBandKind::PageHeader:
            Header = Header ? Header : &band;
            break;
        case TBandKind::PageFooter:
            Footer = Footer ? Footer : &band;
            break;
        case TBandKind::ReportSummary:
            Summary = Summary ? Summary : &band;
            break;
        case TBandKind::ColumnHeader:
            ColumnHeader = ColumnHeader ? ColumnHeader : &band;
            break;
        case TBandKind::ColumnFooter:
            ColumnFooter = ColumnFooter ? ColumnFooter : &band;
            break;
        case TBandKind::Header:
            // A second header before the next data band replaces the first.
            pendingHeader = &band;
            break;
        case TBandKind::GroupHeader:
            pendingGroups.push_back(&band);
            break;
        case TBandKind::MasterData:
        case TBandKind::DetailData:
        case TBandKind::SubdetailData: {
            const int level = DataLevelOf(band.Kind);
            auto node = std::make_unique<TReportDataNode>();
            node->Data = &band;
            node->Header = pendingHeader;
            node->Groups = std::move(pendingGroups);
            node->GroupFooters.assign(node->Groups.size(), nullptr);
            pendingHeader = nullptr;
            pendingGroups.clear();
            TReportDataNode* parent = nullptr;
            // The nearest shallower data band seen last is the parent. Example: a master followed
            // by a subdetail with no detail between puts the subdetail under the master; a detail
            // with no master before it becomes a root.
            for (int l = level - 1; l >= 1 && !parent; --l)
                parent = lastAtLevel[l];
            if (parent)
                parent->Details.push_back(node.get());
            else
                FRoots.push_back(node.get());
            // Deeper levels are cleared, so a later deeper band nests under this band and not
            // under the children of an earlier one.
            lastAtLevel[level] = node.get();
            for (int l = level + 1; l < 4; ++l)
                lastAtLevel[l] = nullptr;
            FNodes.push_back(std::move(node));
            break;
        }
        case TBandKind::GroupFooter:
            // The innermost group still without a footer, of the deepest data band seen.
            for (int l = 3; l >= 1; --l) {
                TReportDataNode* node = lastAtLevel[l];
                if (!node)
                    continue;
                // Searched from the back: the last group without a footer, which is the innermost;
                // when the deepest node has none open, shallower nodes are tried, and a group
                // footer with nowhere to go is dropped.
                auto open = std::find(node->GroupFooters.rbegin(), node->GroupFooters.rend(), nullptr);
                if (open != node->GroupFooters.rend()) {
                    *open = &band;
                    break;
                }
            }
            break;
        case TBandKind::Footer:
            // A footer goes to the deepest data band still without one; it is dropped when none is
            // left.
            for (int l = 3; l >= 1; --l)
                if (lastAtLevel[l] && !lastAtLevel[l]->Footer) {
                    lastAtLevel[l]->Footer = &band;
                    break;
                }
            break;
        case TBandKind::Child:
        case TBandKind::Other:
            break;
        }
    }
}

const TBandDef* TReportBandTree::BandNamed(const QString& name) const
{
    return FBandsByName.value(name.toLower(), nullptr);
}
