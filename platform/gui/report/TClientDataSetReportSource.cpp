/*
 * Adapts a TClientDataSet to the report engine's data-source calls by forwarding them, and treats
 * an inactive data set as an empty one: no rows, Eof at once, empty texts and a default bookmark.
 * A bookmark holds the row number with Eof and Bof, so a walk can be put back where it stood. A
 * bookmark naming a row that is no longer there falls back to the first row.
 */
#include "platform/gui/report/TClientDataSetReportSource.h"

std::vector<std::string> TClientDataSetReportSource::FieldNames() const
{
    std::vector<std::string> names;
    // Order follows the Fields collection, which the indexes from FieldIndex refer to.
    for (const TField* field : FDataSet.Fields())
        names.push_back(field->FieldName());
    return names;
}

// A closed data set reads as an empty one: the report prints its bands without rows.
void TClientDataSetReportSource::First()
{
    if (FDataSet.Active())
        FDataSet.First();
}

void TClientDataSetReportSource::Next()
{
    if (FDataSet.Active())
        FDataSet.Next();
}

bool TClientDataSetReportSource::Eof() const
{
    // With an inactive data set, a walk of First then Eof ends before any row.
    return !FDataSet.Active() || FDataSet.Eof();
}

TReportBookmark TClientDataSetReportSource::GetBookmark() const
{
    // The default bookmark has RecNo 0, which GotoBookmark takes as out of range.
    if (!FDataSet.Active())
        return {};
    return {FDataSet.RecNo(), FDataSet.Eof(), FDataSet.Bof()};
}

void TClientDataSetReportSource::GotoBookmark(const TReportBookmark& bookmark)
{
    if (!FDataSet.Active())
        return;
    // RecNo 0 from an empty data set, or a row number past the current count, lands on the first
    // row.
    if (bookmark.RecNo < 1 || bookmark.RecNo > FDataSet.RecordCount()) {
        FDataSet.First();
        return;
    }
    FDataSet.SetRecNo(static_cast<int>(bookmark.RecNo));
    // Eof and Bof come back the way a walk set them: by a step past the last or before the first row.
    if (bookmark.Eof && bookmark.RecNo == FDataSet.RecordCount())
        FDataSet.Next();
    else if (bookmark.Bof && bookmark.RecNo == 1)
        FDataSet.Prior();
}

int TClientDataSetReportSource::FieldIndex(const std::string& name) const
{
    const TField* field = FDataSet.FindField(name);
    return field ? field->Index() : -1;
}

std::string TClientDataSetReportSource::FieldText(int index) const
{
    // An empty data set has no current row, so the text is empty rather than read.
    if (!FDataSet.Active() || FDataSet.IsEmpty())
        return {};
    return FDataSet.Fields()[index]->AsString();
}

Variant TClientDataSetReportSource::FieldValue(int index) const
{
    if (!FDataSet.Active() || FDataSet.IsEmpty())
        return Variant();
    // AsVariant keeps the field's type for display formats, where FieldText gives only its string.
    return FDataSet.Fields()[index]->AsVariant();
}

bool TClientDataSetReportSource::IsCurrencyField(int index) const
{
    // Indexes out of range, including -1 from FieldIndex, are never currency.
    if (index < 0 || index >= FDataSet.Fields().Count())
        return false;
    const TFieldType type = FDataSet.Fields()[index]->DataType();
    return type == TFieldType::ftCurrency || type == TFieldType::ftBCD || type == TFieldType::ftFMTBcd;
}
