/*
 * Serves report rows from vectors through a 1-based row number and an Eof flag. First, Next,
 * bookmarks and MoveTo set those two values, and the field lookups read whichever row they point
 * at.
 */
#include "support/TMemoryReportSource.h"

#include <algorithm>
#include <cctype>

TMemoryReportSource::TMemoryReportSource(std::vector<std::string> fields,
                                         std::vector<std::vector<Variant>> rows)
    : FFields(std::move(fields)), FRows(std::move(rows))
{
    First();
    // The constructor positions the source through First, so the count is reset to leave only the
    // engine's calls.
    FFirstCalls = 0;
}

void TMemoryReportSource::MoveTo(std::int64_t recNo, bool eof)
{
    FRecNo = recNo;
    FEof = eof;
}

void TMemoryReportSource::First()
{
    ++FFirstCalls;
    FRecNo = FRows.empty() ? 0 : 1;
    FEof = FRows.empty();
}

void TMemoryReportSource::Next()
{
    if (FEof)
        return;
    // After the last row, RecNo stays where it is and only Eof turns on: with two rows, Next moves
    // from 1 to 2, then to 2 with Eof set.
    if (FRecNo < static_cast<std::int64_t>(FRows.size()))
        ++FRecNo;
    else
        FEof = true;
}

TReportBookmark TMemoryReportSource::GetBookmark() const
{
    return {FRecNo, FEof, false};
}

void TMemoryReportSource::GotoBookmark(const TReportBookmark& bookmark)
{
    FRecNo = bookmark.RecNo;
    FEof = bookmark.Eof;
}

int TMemoryReportSource::FieldIndex(const std::string& name) const
{
    auto lower = [](std::string s) {
        // Both sides are lower-cased before comparing, so "Cena" finds a field named "cena"; the
        // result is -1 when no field matches.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (size_t i = 0; i < FFields.size(); ++i)
        if (lower(FFields[i]) == lower(name))
            return static_cast<int>(i);
    return -1;
}

Variant TMemoryReportSource::FieldValue(int index) const
{
    // Before the first row, past the rows, or at an index beyond a short row, the value is an
    // empty Variant.
    if (FRecNo < 1 || FRecNo > static_cast<std::int64_t>(FRows.size()))
        return Variant();
    const auto& row = FRows[static_cast<size_t>(FRecNo - 1)];
    return index >= 0 && index < static_cast<int>(row.size()) ? row[static_cast<size_t>(index)] : Variant();
}

std::string TMemoryReportSource::FieldText(int index) const
{
    return FieldValue(index).AsString();
}
