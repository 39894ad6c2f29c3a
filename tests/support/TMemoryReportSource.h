#pragma once
// TMemoryReportSource: an in-memory data set for report tests: named columns, rows of texts or values,
// a current row with Eof, and counters of how the engine walked it.
#include "platform/gui/report/IReportDataSource.h"

#include <string>
#include <vector>

class TMemoryReportSource : public IReportDataSource
{
public:
    explicit TMemoryReportSource(std::vector<std::string> fields,
                                 std::vector<std::vector<Variant>> rows = {});

    void AddRow(std::vector<Variant> row) { FRows.push_back(std::move(row)); }
    /// Puts the data set on a 1-based row (0: before the first), Eof as given.
    void MoveTo(std::int64_t recNo, bool eof = false);
    std::int64_t RecNo() const { return FRecNo; }
    int FirstCalls() const { return FFirstCalls; }

    std::vector<std::string> FieldNames() const override { return FFields; }
    void First() override;
    void Next() override;
    bool Eof() const override { return FEof; }
    TReportBookmark GetBookmark() const override;
    void GotoBookmark(const TReportBookmark& bookmark) override;
    int FieldIndex(const std::string& name) const override;
    std::string FieldText(int index) const override;
    Variant FieldValue(int index) const override;

private:
    std::vector<std::string> FFields;
    std::vector<std::vector<Variant>> FRows;
    std::int64_t FRecNo = 0;
    bool FEof = true;
    int FFirstCalls = 0;
};
