/*
 * Holds one report's template, the data sets linked to it by name and the pages last prepared from
 * them, and opens the preview and designer over them. Loading clears the prepared pages and
 * records any failure in FLoadError rather than throwing. PrepareReport reads the page definitions
 * from the template, pairs each link name with its data source and lays the pages out with the
 * clock and format settings. Warnings merges the load error with the preparation warnings, and
 * ShowPreparedReport hands them, the file name, the title and the message-box seam to a
 * TfrmReportPreview. Export, print and page rendering work on the pages of the last PrepareReport.
 */
#include "platform/gui/report/TfrxReport.h"

#include "platform/core/types/Exception.h"
#include "platform/gui/report/TClientDataSetReportSource.h"
#include "platform/gui/report/TReportDisplayFormat.h"
#include "platform/gui/report/TReportPreparer.h"
#include "platform/gui/report/TReportRenderer.h"
#include "platform/gui/report/TfrmReportDesigner.h"
#include "platform/gui/report/TfrmReportPreview.h"

#include <QFileInfo>

#include <new>

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    // Compared through QString so letter case is ignored beyond ASCII too; e.g. "Orders" and
    // "ORDERS" are the same name.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// The default clock calls Now() on each preparation, so [Date] and [Time] show the moment of that
// run.
TfrxReport::TfrxReport() : FClock([] { return Now(); }), FSettings(ReportPrintSettings()) {}

TfrxReport::~TfrxReport() = default;

void TfrxReport::AddDataSet(const std::string& userName, std::shared_ptr<IReportDataSource> dataSet)
{
    if (userName.empty())
        throw Exception("Propojení dat reportu musí mít název");
    // The check precedes the insert, so adding "orders" after "Orders" throws and keeps the first
    // link.
    for (const auto& link : FDataSets)
        if (SameName(link.UserName, userName))
            throw Exception("Propojení dat s názvem \"" + userName + "\" již v reportu existuje");
    FDataSets.push_back({userName, std::move(dataSet)});
}

void TfrxReport::AddDataSet(const std::string& userName, TClientDataSet& dataSet)
{
    // The shared source wraps the client data set without owning it.
    AddDataSet(userName, std::make_shared<TClientDataSetReportSource>(dataSet));
}

bool TfrxReport::RemoveDataSet(const std::string& userName)
{
    // Names are unique, so at most one link is removed; the count tells whether any was.
    return std::erase_if(FDataSets,
                         [&](const TfrxDBDataset& link) { return SameName(link.UserName, userName); }) > 0;
}

bool TfrxReport::LoadFromFile(const std::string& path)
{
    // The name is kept even when the load fails, so the designer can create the file on the first
    // save; old pages are dropped so they never outlive their template.
    FFileName = path;
    FPrepared = {};
    QString error;
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file)) {
        FTemplate.Clear();
        FLoadError = "Šablona reportu " + path + " neexistuje";
        return false;
    }
    const bool ok = FTemplate.LoadFromFile(file, error);
    FLoadError = ok ? std::string() : error.toStdString();
    return ok;
}

// The file name is not changed, so a later save still goes to the file loaded last.
bool TfrxReport::LoadFromBytes(const QByteArray& bytes)
{
    FPrepared = {};
    QString error;
    const bool ok = FTemplate.LoadFromBytes(bytes, error);
    FLoadError = ok ? std::string() : error.toStdString();
    return ok;
}

void TfrxReport::SaveToFile(const std::string& path)
{
    FTemplate.SaveToFile(QString::fromStdString(path));
    // The name changes only once the save has returned; a throwing save keeps the old name.
    FFileName = path;
}

void TfrxReport::PrepareReport()
{
    // Cleared first, so a throw while reading the template leaves no stale pages.
    FPrepared = {};
    auto pages = std::make_shared<std::vector<TPageDef>>();
    for (const TReportElement* page : FTemplate.Pages())
        pages->push_back(ReadPageDef(*page));
    std::vector<TReportLink> links;
    for (const auto& link : FDataSets)
        links.push_back({QString::fromStdString(link.UserName), link.DataSet.get()});
    const TPictureDataFolder pictures(QString::fromStdString(FDataFolder));
    // A template or data too large for the memory gives a note in the preview rather than ending the program.
    try {
        FPrepared = ::PrepareReport(std::move(pages), links, FClock(), FSettings);
    } catch (const std::bad_alloc&) {
        FPrepared = {};
        FPrepared.Warnings.push_back(ReportOutOfMemoryNote());
    }
}

std::vector<std::string> TfrxReport::Warnings() const
{
    std::vector<std::string> warnings;
    if (!FLoadError.empty())
        warnings.push_back(FLoadError);
    for (const auto& w : FPrepared.Warnings)
        warnings.push_back(w.toStdString());
    return warnings;
}

void TfrxReport::ShowPreparedReport(QWidget* parent, const QString& note)
{
    QStringList notes;
    if (!note.isEmpty())
        notes << note;
    for (const auto& w : Warnings())
        notes << QString::fromStdString(w);
    // The preview refers to FPrepared and lives only for the modal exec below.
    TfrmReportPreview preview(FPrepared, parent);
    preview.SetNotes(notes);
    preview.SetReportFileName(QString::fromStdString(FFileName));
    if (!FFileName.empty())
        preview.setWindowTitle(
            QStringLiteral("Náhled – %1").arg(QFileInfo(QString::fromStdString(FFileName)).fileName()));
    // A non-blank title replaces the file-name title set above.
    preview.SetFormTitle(FTitle);
    if (FMessageBox)
        preview.ShowMessage = [this, &preview](const QString& text) { FMessageBox(&preview, text); };
    preview.exec();
}

void TfrxReport::ShowReport(QWidget* parent)
{
    PrepareReport();
    ShowPreparedReport(parent);
}

void TfrxReport::DesignReport(QWidget* parent)
{
    TfrmReportDesigner designer(*this, parent);
    designer.exec();
}

bool TfrxReport::ExportToPdf(const std::string& path, std::string& error) const
{
    QString message;
    const bool ok = ExportReportToPdf(FPrepared, QString::fromStdString(path), message);
    error = message.toStdString();
    return ok;
}

void TfrxReport::Print(QPrinter& printer) const
{
    PrintReport(FPrepared, printer);
}

QImage TfrxReport::RenderPage(int index, double dotsPerInch) const
{
    // An index outside the prepared pages gives a null image.
    if (index < 0 || index >= PreparedPageCount())
        return {};
    return RenderReportPage(FPrepared.Pages[static_cast<size_t>(index)], dotsPerInch);
}
