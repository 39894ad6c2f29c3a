/*
 * Supplies the values that parsed report expressions read, and turns memo segments, conditions,
 * group values and pictures into what a prepared report prints. EvaluateReportExpression calls
 * back into FieldValue, VariableValue and AggregateValue through IReportExpressionContext. Each
 * entry point that starts an evaluation first stores the written text in FWritten and clears
 * FExplained, so a failure already named by a precise warning (a missing link or field) does not
 * also get the generic note from ReportWarningOf. Warnings go to the prepared report's Warnings
 * list, each text at most once. Field bindings, field indices and pictures are cached for the
 * evaluator's lifetime, and a running count of memo characters stops preparation with
 * TReportLimitReached.
 */
#include "platform/gui/report/TReportEvaluator.h"

#include "platform/gui/report/TReportAggregates.h"
#include "platform/gui/report/TReportElement.h"

#include <algorithm>
#include <cmath>

namespace {

// Zero as HideZeros sees it: a number, or a text that reads as one.
bool IsZeroValue(const Variant& value, const TFormatSettings& settings)
{
    // A null or boolean value is never treated as zero, so HideZeros does not hide False.
    if (value.IsNull() || value.Holds<bool>())
        return false;
    if (value.Holds<std::string>()) {
        double d = 0;
        const std::string text = value.AsString(settings);
        // A text is tried with the report's settings, then with a comma decimal separator, so
        // "0,0" counts as zero either way; a text that is no number is not zero.
        return (TryStrToFloat(text, d, settings) || TryStrToFloat(text, d, TFormatSettings::Comma())) &&
               d == 0;
    }
    // A value that AsFloat cannot read as a number throws here and counts as nonzero.
    try {
        return value.AsFloat() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// A hostile template's expression may be thousands of characters long: the note shows its start.
QString ReportWarningOf(const QString& written)
{
    constexpr qsizetype Shown = 80;
    // A 200-character expression is shown as its first 80 characters followed by one ellipsis
    // character; one of 80 or fewer is shown whole.
    const QString text = written.size() > Shown ? written.left(Shown) + QChar(0x2026) : written;
    return QStringLiteral("Výraz nelze vyhodnotit: %1").arg(text);
}

TReportEvaluator::TReportEvaluator(const std::vector<TReportLink>& links, TDateTime now,
                                   const TFormatSettings& settings, int totalPages, TPreparedReport& report)
    : FLinks(links), FNow(now), FSettings(settings), FTotalPages(totalPages), FReport(report)
{
}

// The cache is keyed by the node's address, so it is valid only while the parsed expressions
// outlive this evaluator. A missing link is cached as a null source with index -1, so it is looked
// up once.
std::optional<Variant> TReportEvaluator::FieldValue(const TExprNode& field)
{
    // Links and field positions do not change while the report is prepared: looked up once per place.
    auto bound = FFields.find(&field);
    if (bound == FFields.end()) {
        IReportDataSource* source = FindLink(field.Link);
        bound =
            FFields.emplace(&field, std::make_pair(source, source ? FieldIndex(source, field.FieldName) : -1))
                .first;
    }
    const auto [source, index] = bound->second;
    // Both failures set FExplained so the caller does not add the generic note too; Warn drops
    // repeated texts, so a missing link is named once however many rows read it.
    if (!source) {
        Warn(QStringLiteral("Výraz %1 odkazuje na propojení „%2“, které v reportu není")
                 .arg(FWritten, field.Link));
        FExplained = true;
        return std::nullopt;
    }
    if (index < 0) {
        Warn(QStringLiteral("Propojení „%1“ nemá pole „%2“").arg(field.Link, field.FieldName));
        FExplained = true;
        return std::nullopt;
    }
    // A source at end of data whose bookmark is record 0 is taken as empty: the field reads null
    // and the source is not asked for a value.
    if (source->Eof() && source->GetBookmark().RecNo == 0)
        return Variant(); // an empty data set shows its fields empty
    Variant value = source->FieldValue(index);
    // A double from a field that the source marks as currency becomes a Currency value.
    if (value.Holds<double>() && source->IsCurrencyField(index))
        value = Variant(Currency::FromDouble(value.AsFloat()));
    return value;
}

std::optional<Variant> TReportEvaluator::VariableValue(const QString& name)
{
    // The number of pages in the prepared report at the moment of evaluation.
    if (name == "Page#")
        return Variant(static_cast<std::int64_t>(FReport.Pages.size()));
    // Without a count known from an earlier pass, the variable reads 0 and sets the flag that
    // NeedsTotalPages reports.
    if (name == "TotalPages#") {
        if (FTotalPages > 0)
            return Variant(static_cast<std::int64_t>(FTotalPages));
        FNeedsTotalPages = true;
        return Variant(std::int64_t(0));
    }
    if (name == "Line#")
        return Variant(static_cast<std::int64_t>(FLine));
    // Date is the whole-day part of FNow and Time its fraction: FNow 45000.75 gives Date 45000 and
    // Time 0.75.
    if (name == "Date")
        return Variant::FromDate(std::floor(FNow));
    if (name == "Time")
        return Variant::FromDate(FNow - std::floor(FNow));
    if (name == "Now")
        return Variant::FromDate(FNow);
    if (name == "Value")
        return FMemoValue;
    // Page variables are matched case-insensitively, and the first match wins; its expression is
    // evaluated when read, so it sees the current row.
    if (FPage)
        for (const auto& v : FPage->Variables)
            if (v.Name.compare(name, Qt::CaseInsensitive) == 0) {
                // A variable that reads itself, directly or not, fails rather than recurring for ever.
                if (!v.Expr || FVariableDepth >= 16)
                    return std::nullopt;
                ++FVariableDepth;
                const auto value = EvaluateReportExpression(*v.Expr, *this, FSettings);
                --FVariableDepth;
                return value;
            }
    return std::nullopt;
}

std::optional<Variant> TReportEvaluator::AggregateValue(const TExprNode& node)
{
    // When no aggregates are set, every aggregate is unevaluable.
    return FAggregates ? FAggregates->Value(node) : std::nullopt;
}

std::optional<Variant> TReportEvaluator::Value(const TExprNode& expr, const QString& written)
{
    // Callbacks made during this evaluation set FExplained when they have named the failure
    // themselves.
    FWritten = written;
    FExplained = false;
    auto value = EvaluateReportExpression(expr, *this, FSettings);
    if (!value && !FExplained)
        Warn(ReportWarningOf(written));
    return value;
}

QString TReportEvaluator::Evaluate(const TObjectDef& memo)
{
    QString text;
    // [Value] reads null until an expression segment of this memo yields a value. After that it
    // holds the last such value.
    FMemoValue = Variant();
    for (const auto& s : memo.Segments) {
        switch (s.Kind) {
        case TMemoSegment::Literal:
            text += s.Text;
            break;
        case TMemoSegment::PageNumber:
            text += QString::number(FReport.Pages.size());
            break;
        case TMemoSegment::TotalPages:
            // An unknown page count is written as TotalPagesMark so the text can be completed once
            // the last page is known.
            text += FTotalPages > 0 ? QString::number(FTotalPages) : QString(QChar(TotalPagesMark));
            break;
        case TMemoSegment::Date: {
            // A segment's inline format takes precedence over the memo's format. A DateTime format
            // formats the full moment; any other kind falls back to the settings' date text.
            const TDisplayFormat& format = s.Format ? *s.Format : memo.DisplayFormat;
            text += format.Kind == TDisplayFormat::DateTime
                        ? FormatDisplayValue(Variant::FromDate(FNow), format, FSettings)
                        : QString::fromStdString(DateToStr(FNow, FSettings));
            break;
        }
        case TMemoSegment::Time:
            text += QString::fromStdString(TimeToStr(FNow, FSettings));
            break;
        case TMemoSegment::Field:
        case TMemoSegment::Expression: {
            // A segment that did not parse has no Expr: it prints nothing and is named in the
            // notes.
            if (!s.Expr) {
                Warn(ReportWarningOf(s.Text));
                break;
            }
            FWritten = s.Text;
            FExplained = false;
            const auto value = EvaluateReportExpression(*s.Expr, *this, FSettings);
            if (!value) {
                if (!FExplained)
                    Warn(ReportWarningOf(s.Text));
                break;
            }
            // The value is stored before the HideZeros test, so [Value] still sees a zero that is
            // hidden.
            FMemoValue = *value;
            if (memo.HideZeros && IsZeroValue(*value, FSettings))
                break;
            text += FormatDisplayValue(*value, s.Format ? *s.Format : memo.DisplayFormat, FSettings);
            break;
        }
        }
    }
    // A text grown by many rows takes its time where it is measured: the count stops it before that.
    FCharacters += static_cast<std::size_t>(text.size());
    // The count covers every memo this evaluator has evaluated. The text is counted before the
    // test, so the memo whose text passes the limit throws; reaching the limit exactly does not.
    if (FCharacters > FCharacterLimit)
        throw TReportLimitReached{TReportLimit::Characters};
    return text;
}

bool TReportEvaluator::Holds(const TExprPtr& expr, const QString& written)
{
    if (!expr) {
        Warn(ReportWarningOf(written));
        return false;
    }
    const auto value = Value(*expr, written);
    if (!value)
        return false;
    // Booleans hold as they are. A text holds only if it is "True" in any case or "1" after
    // trimming, so "yes" or "2" do not. Any other value holds when it is non-null and nonzero: 0.5
    // holds, 0 does not.
    if (value->Holds<bool>())
        return value->AsBoolean();
    if (value->Holds<std::string>()) {
        const QString text = QString::fromStdString(value->AsString(FSettings)).trimmed();
        return text.compare("True", Qt::CaseInsensitive) == 0 || text == "1";
    }
    return !value->IsNull() && !IsZeroValue(*value, FSettings);
}

QString TReportEvaluator::GroupValue(const TBandDef& group)
{
    // An empty condition gives an empty value without a note. An unparsed or unevaluable condition
    // also gives an empty value, but is noted.
    if (group.Condition.isEmpty())
        return {};
    if (!group.ConditionExpr) {
        Warn(ReportWarningOf(group.Condition));
        return {};
    }
    const auto value = Value(*group.ConditionExpr, group.Condition);
    return value ? QString::fromStdString(value->AsString(FSettings)) : QString();
}

const TObjectDef* TReportEvaluator::Highlighted(const TObjectDef& memo)
{
    // Highlights are tried in order; the first whose condition holds supplies the look.
    for (const auto& h : memo.Highlights)
        if (Holds(h.Condition, h.ConditionText))
            return h.Look.get();
    return &memo;
}

std::shared_ptr<const QImage> TReportEvaluator::PictureOf(const TObjectDef& picture)
{
    std::optional<Variant> value;
    // Without an ImageSource expression the value stays empty, and the generic note names the
    // written source text.
    if (picture.ImageSource) {
        FWritten = picture.ImageSourceText;
        FExplained = false;
        value = EvaluateReportExpression(*picture.ImageSource, *this, FSettings);
    }
    if (!value) {
        if (!FExplained)
            Warn(ReportWarningOf(picture.ImageSourceText));
        return nullptr;
    }
    const std::string source = value->AsString(FSettings);
    if (source.empty())
        return nullptr;
    // A data set's value is the picture's bytes; only the template names files (see ImageIsPath).
    const std::string key = (picture.ImageIsPath ? "f:" : "d:") + source;
    auto cached = FPictures.find(key);
    if (cached == FPictures.end()) {
        QImage image;
        const QString path = QString::fromStdString(source);
        QString refused;
        if (picture.ImageIsPath)
            image = LoadPictureFile(path, &refused);
        else
            image.loadFromData(QByteArray::fromStdString(source));
        // A non-empty refused means LoadPictureFile did not load the file; its name goes into the
        // note, cut to 300 characters.
        if (!refused.isEmpty())
            Warn(QStringLiteral(
                     "Obrázek %1 se netiskne: soubor %2 neleží ve složce programu ani ve složce dat")
                     .arg(picture.Name, refused.left(300)));
        else if (image.isNull())
            Warn(QStringLiteral("Obrázek %1 nelze načíst z %2")
                     .arg(picture.Name,
                          picture.ImageIsPath && source.size() < 200 ? path : picture.ImageSourceText));
        // A failed load is cached as null too, so a broken source is read and noted once per
        // evaluator.
        cached = FPictures.emplace(key, image.isNull() ? nullptr : std::make_shared<QImage>(image)).first;
    }
    return cached->second;
}

IReportDataSource* TReportEvaluator::FindLink(const QString& name) const
{
    for (const auto& link : FLinks)
        if (link.Name.compare(name, Qt::CaseInsensitive) == 0)
            return link.Source;
    return nullptr;
}

int TReportEvaluator::FieldIndex(IReportDataSource* source, const QString& name)
{
    // The key joins the source's address and the lowercased name, so "Mzda" and "MZDA" of one
    // source share an entry.
    const QString key = QString::number(reinterpret_cast<quintptr>(source)) + '\n' + name.toLower();
    auto cached = FFieldIndex.find(key);
    if (cached == FFieldIndex.end())
        cached = FFieldIndex.insert(key, source->FieldIndex(name.toStdString()));
    return *cached;
}

void TReportEvaluator::Warn(const QString& text)
{
    // A linear scan keeps each text once, in the order first given.
    if (std::find(FReport.Warnings.begin(), FReport.Warnings.end(), text) == FReport.Warnings.end())
        FReport.Warnings.push_back(text);
}

void TReportEvaluator::NoteUnprinted(const TPageDef& page)
{
    // Notes are given once per kind, not once per object: two unprinted objects of one kind give a
    // single note naming the first. FNotedKinds persists across calls, so a kind seen on several
    // pages is still named once.
    auto note = [this](const QString& kind, const QString& text) {
        if (!FNotedKinds.contains(kind)) {
            FNotedKinds.insert(kind);
            Warn(text);
        }
    };
    for (const auto& u : page.Unprinted)
        note(u.Kind, QStringLiteral("Pás %1 (%2) se netiskne").arg(u.Element->Attribute("Name"), u.Kind));
    for (const auto& band : page.Bands) {
        for (const auto& u : band.Unprinted)
            note(u.Kind,
                 QStringLiteral("Objekt %1 (%2) se netiskne").arg(u.Element->Attribute("Name"), u.Kind));
        // The memo prints, cut at its box: what would flow on into the other memo is lost.
        for (const auto& object : band.Objects)
            if (object.Kind == TObjectDef::Memo && object.Source)
                if (const QString next = object.Source->Attribute("FlowTo").trimmed(); !next.isEmpty())
                    note(QStringLiteral("FlowTo"),
                         QStringLiteral("Pokračování textu objektu %1 do %2 (FlowTo) se netiskne")
                             .arg(object.Name, next));
    }
    // The script note shares the same once-only set, under the kind "script".
    if (page.HasScript)
        note(QStringLiteral("script"), QStringLiteral("Skript a události šablony se nespouštějí"));
}
