#pragma once
// TReportEvaluator: what the texts of a report being prepared read (linked fields, report variables,
// the page number and count, totals) and the evaluation of memo texts, conditions, group values and
// pictures; what cannot be evaluated prints empty and is named once in the report's notes.
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/gui/report/TPreparedReport.h"
#include "platform/gui/report/TReportLimits.h"
#include "platform/gui/report/TReportLink.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TReportAggregates;

/// Stands for the page count in texts until the last page is known.
inline constexpr char16_t TotalPagesMark = 0xE000;

/// The note for an expression that cannot be evaluated.
QString ReportWarningOf(const QString& written);

class TReportEvaluator : public IReportExpressionContext
{
public:
    /// The report's pages give [Page#] and take the notes; totalPages is 0 until a first pass knew it.
    TReportEvaluator(const std::vector<TReportLink>& links, TDateTime now, const TFormatSettings& settings,
                     int totalPages, TPreparedReport& report);

    void SetAggregates(TReportAggregates* aggregates) { FAggregates = aggregates; }
    /// The page definition whose variables the texts read.
    void SetPage(const TPageDef* page) { FPage = page; }
    void SetLine(int line) { FLine = line; }
    /// Whether a text used the page count before it was known.
    bool NeedsTotalPages() const { return FNeedsTotalPages; }
    const TFormatSettings& Settings() const { return FSettings; }

    std::optional<Variant> FieldValue(const TExprNode& field) override;
    std::optional<Variant> VariableValue(const QString& name) override;
    std::optional<Variant> AggregateValue(const TExprNode& node) override;

    /// The expression's value; nullopt, named in the notes, when it cannot be evaluated.
    std::optional<Variant> Value(const TExprNode& expr, const QString& written);
    /// The memo's text with its expressions evaluated and formatted. Throws TReportLimitReached once the
    /// texts evaluated so far pass the limit of characters, before the text is measured or placed.
    QString Evaluate(const TObjectDef& memo);
    void SetCharacterLimit(std::size_t limit) { FCharacterLimit = limit; }
    /// Whether a condition holds; a condition that cannot be evaluated is named in the notes and does not.
    bool Holds(const TExprPtr& expr, const QString& written);
    bool Passes(const TBandDef& data) { return data.Filter.isEmpty() || Holds(data.FilterExpr, data.Filter); }
    QString GroupValue(const TBandDef& group);
    /// The look of the memo's first highlight whose condition holds, else the memo's own.
    const TObjectDef* Highlighted(const TObjectDef& memo);
    /// A picture named by a file or held in a field; each source read once per report.
    std::shared_ptr<const QImage> PictureOf(const TObjectDef& picture);

    IReportDataSource* FindLink(const QString& name) const;
    void Warn(const QString& text);
    /// Each kind of object or band the engine leaves out, and the script, is named once in the notes.
    void NoteUnprinted(const TPageDef& page);

private:
    int FieldIndex(IReportDataSource* source, const QString& name);

    const std::vector<TReportLink>& FLinks;
    TDateTime FNow;
    const TFormatSettings& FSettings;
    const int FTotalPages;
    TPreparedReport& FReport;
    TReportAggregates* FAggregates = nullptr;
    const TPageDef* FPage = nullptr;
    int FLine = 0;
    bool FNeedsTotalPages = false;
    QHash<QString, int> FFieldIndex;
    std::unordered_map<const TExprNode*, std::pair<IReportDataSource*, int>> FFields;
    std::unordered_map<std::string, std::shared_ptr<const QImage>> FPictures;
    QSet<QString> FNotedKinds;
    int FVariableDepth = 0;
    std::size_t FCharacters = 0; // of the memo texts evaluated
    std::size_t FCharacterLimit = TReportLimits().Characters;
    Variant FMemoValue;
    QString FWritten;        // the expression being evaluated, for warnings
    bool FExplained = false; // its failure has already been named by a more precise warning
};
