#pragma once
// TPreparedReport: the pages of a prepared report: every memo, line, rectangle and picture placed on
// its page in template units from the paper's corner, with the memo's final text.
#include "platform/gui/report/TReportDefinition.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

struct TPreparedItem
{
    const TObjectDef* Def = nullptr; // the object's look; kept alive by TPreparedReport::Definitions
    QRectF Rect;
    QString Text;
    /// The text may run past the object's box and is cut at it; false when it fits, so no clip is needed.
    bool Clip = true;
    bool Checked = false;                // a check box: whether it shows its mark
    std::shared_ptr<const QImage> Image; // a picture read from a file or field while preparing
};

struct TPreparedPage
{
    double PaperWidth = 210, PaperHeight = 297; // millimetres
    bool Landscape = false;
    std::vector<TPreparedItem> Items;
    double WidthUnits() const;
    double HeightUnits() const;
};

struct TPreparedReport
{
    std::vector<TPreparedPage> Pages;
    /// Each missing link, missing field or unknown expression once, in the order met.
    std::vector<QString> Warnings;
    std::shared_ptr<const std::vector<TPageDef>> Definitions;
};
