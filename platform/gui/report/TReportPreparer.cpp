#include "platform/gui/report/TReportPreparer.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// Stands for the page count in texts until the last page is known.
const QChar TotalPagesMark(0xE000);

struct TDataGroup
{
    const TBandDef* Header = nullptr;
    const TBandDef* Master = nullptr;
    const TBandDef* Footer = nullptr;
};

// Puts every linked data set back on its row when preparation ends, however it ends.
class TPositionGuard
{
public:
    explicit TPositionGuard(const std::vector<TReportLink>& links)
    {
        for (const auto& link : links)
            if (link.Source)
                FSaved.emplace_back(link.Source, link.Source->GetBookmark());
    }
    ~TPositionGuard()
    {
        for (auto& [source, bookmark] : FSaved)
            source->GotoBookmark(bookmark);
    }
    TPositionGuard(const TPositionGuard&) = delete;
    TPositionGuard& operator=(const TPositionGuard&) = delete;

private:
    std::vector<std::pair<IReportDataSource*, TReportBookmark>> FSaved;
};

class TPreparer
{
public:
    TPreparer(const std::vector<TReportLink>& links, TDateTime now, const TFormatSettings& settings)
        : FLinks(links), FNow(now), FSettings(settings)
    {
    }

    void PreparePage(const TPageDef& page)
    {
        FPage = &page;
        FPrintable = page.PrintableUnits();
        FTitle = FHeader = FFooter = FSummary = nullptr;
        std::vector<TDataGroup> groups;
        const TBandDef* pendingHeader = nullptr;
        for (const auto& band : page.Bands) {
            switch (band.Kind) {
            case TBandKind::ReportTitle:
                FTitle = FTitle ? FTitle : &band;
                break;
            case TBandKind::PageHeader:
                FHeader = FHeader ? FHeader : &band;
                break;
            case TBandKind::PageFooter:
                FFooter = FFooter ? FFooter : &band;
                break;
            case TBandKind::ReportSummary:
                FSummary = FSummary ? FSummary : &band;
                break;
            case TBandKind::Header:
                pendingHeader = &band;
                break;
            case TBandKind::MasterData:
                groups.push_back({pendingHeader, &band, nullptr});
                pendingHeader = nullptr;
                break;
            case TBandKind::Footer:
                if (!groups.empty() && !groups.back().Footer)
                    groups.back().Footer = &band;
                break;
            case TBandKind::Other:
                break;
            }
        }

        FFirstPageOfSection = true;
        StartPage();
        if (FTitle && !page.TitleBeforeHeader)
            PrintBand(*FTitle);
        for (const auto& group : groups)
            PrintGroup(group);
        if (FSummary)
            PrintBand(*FSummary);
        EndPage(true);
    }

    TPreparedReport Finish()
    {
        const QString total = QString::number(FResult.Pages.size());
        for (auto& page : FResult.Pages)
            for (auto& item : page.Items)
                if (item.Text.contains(TotalPagesMark))
                    item.Text.replace(TotalPagesMark, total);
        return std::move(FResult);
    }

    void RewindLinks()
    {
        for (const auto& link : FLinks)
            if (link.Source)
                link.Source->First();
    }

private:
    void StartPage()
    {
        TPreparedPage page;
        page.PaperWidth = FPage->PaperWidth;
        page.PaperHeight = FPage->PaperHeight;
        page.Landscape = FPage->Landscape;
        FResult.Pages.push_back(std::move(page));
        FY = FPrintable.top();
        FBodyPlaced = false;
        if (FFirstPageOfSection && FTitle && FPage->TitleBeforeHeader)
            Place(*FTitle);
        if (FHeader && (!FFirstPageOfSection || FHeader->PrintOnFirstPage))
            Place(*FHeader);
        if (!FFirstPageOfSection && FCurrentGroup && FCurrentGroup->Header &&
            FCurrentGroup->Header->ReprintOnNewPage)
            Place(*FCurrentGroup->Header);
        FFirstPageOfSection = false;
        FBodyPlaced = false;
    }

    void EndPage(bool last)
    {
        if (FFooter) {
            const bool first = FResult.Pages.size() == FSectionFirstPage + 1;
            if ((!first || FFooter->PrintOnFirstPage) && (!last || FFooter->PrintOnLastPage)) {
                FY = FPrintable.bottom() - FFooter->Height;
                Place(*FFooter);
            }
        }
        if (last)
            FSectionFirstPage = FResult.Pages.size();
    }

    double BodyBottom() const { return FPrintable.bottom() - (FFooter ? FFooter->Height : 0); }

    void PrintBand(const TBandDef& band)
    {
        if (FBodyPlaced && (band.StartNewPage || FY + band.Height > BodyBottom() + 0.001)) {
            EndPage(false);
            StartPage();
        }
        Place(band);
        FBodyPlaced = true;
    }

    void PrintGroup(const TDataGroup& group)
    {
        const TBandDef& master = *group.Master;
        IReportDataSource* source = nullptr;
        if (!master.DataSetName.isEmpty()) {
            source = FindLink(master.DataSetName);
            if (!source) {
                Warn(QStringLiteral("Pás %1 je vázán na propojení „%2“, které v reportu není")
                         .arg(master.Name, master.DataSetName));
                return;
            }
            source->First();
            if (source->Eof())
                return;
        } else if (master.RowCount <= 0) {
            return;
        }
        if (group.Header)
            PrintBand(*group.Header);
        FCurrentGroup = &group;
        if (source) {
            for (; !source->Eof(); source->Next())
                PrintBand(master);
        } else {
            for (int i = 0; i < master.RowCount; ++i)
                PrintBand(master);
        }
        FCurrentGroup = nullptr;
        if (group.Footer)
            PrintBand(*group.Footer);
    }

    void Place(const TBandDef& band)
    {
        const double left = FPrintable.left() + band.Left;
        auto& items = FResult.Pages.back().Items;
        for (const auto& object : band.Objects) {
            TPreparedItem item;
            item.Def = &object;
            item.Rect = object.Rect.translated(left, FY);
            if (object.Kind == TObjectDef::Memo)
                item.Text = Evaluate(object);
            items.push_back(std::move(item));
        }
        FY += band.Height;
    }

    IReportDataSource* FindLink(const QString& name) const
    {
        for (const auto& link : FLinks)
            if (link.Name.compare(name, Qt::CaseInsensitive) == 0)
                return link.Source;
        return nullptr;
    }

    void Warn(const QString& text)
    {
        if (std::find(FResult.Warnings.begin(), FResult.Warnings.end(), text) == FResult.Warnings.end())
            FResult.Warnings.push_back(text);
    }

    QString FieldText(const TObjectDef& memo, const TMemoSegment& s)
    {
        IReportDataSource* source = FindLink(s.Link);
        if (!source) {
            Warn(QStringLiteral("Výraz %1 odkazuje na propojení „%2“, které v reportu není")
                     .arg(s.Text, s.Link));
            return {};
        }
        const QString key =
            QString::number(reinterpret_cast<quintptr>(source)) + '\n' + s.FieldName.toLower();
        auto cached = FFieldIndex.find(key);
        if (cached == FFieldIndex.end())
            cached = FFieldIndex.insert(key, source->FieldIndex(s.FieldName.toStdString()));
        if (*cached < 0) {
            Warn(QStringLiteral("Propojení „%1“ nemá pole „%2“").arg(s.Link, s.FieldName));
            return {};
        }
        if (source->Eof() && source->GetBookmark().RecNo == 0)
            return {}; // an empty data set shows its fields empty
        return FormatDisplayValue(source->FieldValue(*cached), memo.DisplayFormat, FSettings);
    }

    QString Evaluate(const TObjectDef& memo)
    {
        QString text;
        for (const auto& s : memo.Segments) {
            switch (s.Kind) {
            case TMemoSegment::Literal:
                if (s.Unknown)
                    Warn(QStringLiteral("Výraz %1 v objektu %2 není znám a tiskne se jako text")
                             .arg(s.Text, memo.Name));
                text += s.Text;
                break;
            case TMemoSegment::Field:
                text += FieldText(memo, s);
                break;
            case TMemoSegment::PageNumber:
                text += QString::number(FResult.Pages.size());
                break;
            case TMemoSegment::TotalPages:
                text += TotalPagesMark;
                break;
            case TMemoSegment::Date:
                text += memo.DisplayFormat.Kind == TDisplayFormat::DateTime
                            ? FormatDisplayValue(Variant::FromDate(FNow), memo.DisplayFormat, FSettings)
                            : QString::fromStdString(DateToStr(FNow, FSettings));
                break;
            case TMemoSegment::Time:
                text += QString::fromStdString(TimeToStr(FNow, FSettings));
                break;
            }
        }
        return text;
    }

    const std::vector<TReportLink>& FLinks;
    TDateTime FNow;
    const TFormatSettings& FSettings;
    TPreparedReport FResult;
    QHash<QString, int> FFieldIndex;

    const TPageDef* FPage = nullptr;
    QRectF FPrintable;
    const TBandDef* FTitle = nullptr;
    const TBandDef* FHeader = nullptr;
    const TBandDef* FFooter = nullptr;
    const TBandDef* FSummary = nullptr;
    const TDataGroup* FCurrentGroup = nullptr;
    double FY = 0;
    bool FBodyPlaced = false;
    bool FFirstPageOfSection = true;
    size_t FSectionFirstPage = 0;
};

} // namespace

TPreparedReport PrepareReport(std::shared_ptr<const std::vector<TPageDef>> pages,
                              const std::vector<TReportLink>& links, TDateTime now,
                              const TFormatSettings& settings)
{
    TPositionGuard guard(links);
    TPreparer preparer(links, now, settings);
    // Bands outside a master band read the first row of their data set.
    preparer.RewindLinks();
    if (pages)
        for (const auto& page : *pages)
            preparer.PreparePage(page);
    TPreparedReport result = preparer.Finish();
    result.Definitions = std::move(pages);
    return result;
}
