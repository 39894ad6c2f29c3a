#pragma once
// TReportRenderer: draws prepared pages with QPainter in template units, so that the preview, the
// printer and the PDF file get the same drawing; a missing font family falls back to a metric-compatible one.
#include "platform/gui/report/TPreparedReport.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

/// The family drawn for a template's font name: the name itself when the machine has it, else a
/// metric-compatible family (Arial -> Liberation Sans, Times New Roman -> Liberation Serif, ...).
QString ResolveFontFamily(const QString& family);
QFont MakeReportFont(const TFontDef& font);

/// The painter's coordinates are template units (96 per inch) from the paper's corner.
void DrawReportObject(QPainter& painter, const TObjectDef& object, const QRectF& rect, const QString& text);
void DrawReportPage(QPainter& painter, const TPreparedPage& page);

/// The page on white at the given resolution.
QImage RenderReportPage(const TPreparedPage& page, double dotsPerInch);
/// Writes every page to a PDF file titled title; false with one line of error text when the file cannot
/// be written.
bool ExportReportToPdf(const TPreparedReport& report, const QString& path, QString& error,
                       const QString& title = {});
/// Prints the pages of the printer's page range (all when it has none) on their own paper size.
void PrintReport(const TPreparedReport& report, QPrinter& printer);
