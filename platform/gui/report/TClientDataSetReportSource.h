#pragma once
// TClientDataSetReportSource: a client data set as a report's linked data set; the field text is the
// field's AsString, calculated fields included. The data set is not owned and must outlive the link.
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/gui/report/IReportDataSource.h"

class TClientDataSetReportSource : public IReportDataSource
{
public:
    explicit TClientDataSetReportSource(TClientDataSet& dataSet) : FDataSet(dataSet) {}

    std::vector<std::string> FieldNames() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    TReportBookmark GetBookmark() const override;
    void GotoBookmark(const TReportBookmark& bookmark) override;
    int FieldIndex(const std::string& name) const override;
    std::string FieldText(int index) const override;
    Variant FieldValue(int index) const override;
    bool IsCurrencyField(int index) const override;

private:
    TClientDataSet& FDataSet;
};
