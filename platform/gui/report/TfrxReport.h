#pragma once
// TfrxReport: one report: a template loaded from its file, the data sets linked to it under the names
// the template uses, the prepared pages, and the modal preview and designer over them.
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/gui/report/IReportDataSource.h"
#include "platform/gui/report/TPreparedReport.h"
#include "platform/gui/report/TReportTemplate.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class TClientDataSet;
class QWidget;

/// A data set made available to the template under a name.
struct TfrxDBDataset
{
    std::string UserName;
    std::shared_ptr<IReportDataSource> DataSet;
};

class TfrxReport
{
public:
    TfrxReport();
    ~TfrxReport();
    TfrxReport(const TfrxReport&) = delete;
    TfrxReport& operator=(const TfrxReport&) = delete;

    /// Links a data set under userName; throws Exception when the report already has a link of that
    /// name (names compared without regard to letter case) or the name is empty.
    void AddDataSet(const std::string& userName, std::shared_ptr<IReportDataSource> dataSet);
    /// Links a client data set (not owned: it must outlive the report's use of it).
    void AddDataSet(const std::string& userName, TClientDataSet& dataSet);
    bool RemoveDataSet(const std::string& userName);
    const std::vector<TfrxDBDataset>& DataSets() const { return FDataSets; }

    /// Loads the template; a missing, unreadable or damaged file leaves an empty report, raises nothing
    /// and returns false with LoadError() saying why. The file name is kept for the designer's save.
    bool LoadFromFile(const std::string& path);
    bool LoadFromBytes(const QByteArray& bytes);
    /// Throws Exception when the file cannot be written.
    void SaveToFile(const std::string& path);
    const std::string& FileName() const { return FFileName; }
    const std::string& LoadError() const { return FLoadError; }
    TReportTemplate& Template() { return FTemplate; }
    const TReportTemplate& Template() const { return FTemplate; }

    /// Lays the template out from the linked data sets, discarding earlier pages; every linked data
    /// set is left on the row it stood on.
    void PrepareReport();
    const TPreparedReport& PreparedReport() const { return FPrepared; }
    int PreparedPageCount() const { return static_cast<int>(FPrepared.Pages.size()); }
    /// The load error, if any, then each preparation warning once.
    std::vector<std::string> Warnings() const;

    /// Modal preview of the prepared pages (print, PDF export, navigation, zoom); returns on close.
    void ShowPreparedReport(QWidget* parent = nullptr, const QString& note = {});
    /// PrepareReport, then ShowPreparedReport.
    void ShowReport(QWidget* parent = nullptr);
    /// Modal designer over the template and its links; the user saves from it.
    void DesignReport(QWidget* parent = nullptr);

    bool ExportToPdf(const std::string& path, std::string& error) const;
    void Print(QPrinter& printer) const;
    QImage RenderPage(int index, double dotsPerInch) const;

    /// The moment [Date] and [Time] show; the local clock unless a test sets another.
    void SetClock(std::function<TDateTime()> clock) { FClock = std::move(clock); }
    void SetFormatSettings(const TFormatSettings& settings) { FSettings = settings; }
    /// The title of the form printed: the preview's title and the name proposed for its PDF.
    void SetTitle(const QString& title) { FTitle = title; }
    const QString& Title() const { return FTitle; }
    /// The folder of the data, where a picture the template names without a folder is looked up after the
    /// program folder (LoadPictureFile); none by default.
    void SetDataFolder(const std::string& folder) { FDataFolder = folder; }
    const std::string& DataFolder() const { return FDataFolder; }
    /// The message box the preview confirms a PDF export in (by default Qt's own).
    void SetMessageBox(std::function<void(QWidget* parent, const QString& text)> show)
    {
        FMessageBox = std::move(show);
    }

private:
    TReportTemplate FTemplate;
    std::string FFileName;
    std::string FLoadError;
    std::vector<TfrxDBDataset> FDataSets;
    TPreparedReport FPrepared;
    std::function<TDateTime()> FClock;
    TFormatSettings FSettings;
    QString FTitle;
    std::string FDataFolder;
    std::function<void(QWidget*, const QString&)> FMessageBox;
};
