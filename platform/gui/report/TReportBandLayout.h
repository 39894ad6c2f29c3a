#pragma once
// TReportBandLayout: one band's objects as they are placed now: memo texts evaluated, highlights,
// check marks and pictures taken, stretched memos grown with their text and the objects below them
// moved down; and where a band taller than the room left is cut.
#include "platform/gui/report/TReportDefinition.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TReportEvaluator;

/// Lengths in template units closer than this are taken as equal.
inline constexpr double ReportEpsilon = 0.001;

struct TReportLaidObject
{
    const TObjectDef* Def = nullptr;  // layout and stretching
    const TObjectDef* Look = nullptr; // drawing: Def or the highlight that holds
    QRectF Rect;                      // relative to the band
    QString Text;
    bool Checked = false;
    std::shared_ptr<const QImage> Image;
};

class TReportBandLayout
{
public:
    explicit TReportBandLayout(TReportEvaluator& evaluator);

    /// The band's objects and its height, grown where it stretches.
    std::vector<TReportLaidObject> Layout(const TBandDef& band, double& height);
    double HeightOf(const TBandDef& band);
    /// The objects of the part above room, and those of the rest with room taken off their tops.
    std::pair<std::vector<TReportLaidObject>, std::vector<TReportLaidObject>>
    Cut(std::vector<TReportLaidObject> laid, double room);
    /// Whether the text runs past the box in the object's font (so it must be clipped).
    bool Overflows(const TObjectDef& o, const QRectF& box, const QString& text);

private:
    struct TMeasure
    {
        QFontMetricsF Metrics;
        std::vector<double> Advances; // of the characters below LatinChars; negative until measured
    };
    static constexpr char16_t LatinChars = 0x180; // Latin-1 and Latin Extended-A: Czech included

    static void Shift(std::vector<TReportLaidObject>& laid);
    TMeasure& Measure(const TObjectDef& o);
    static std::optional<double> LineWidth(TMeasure& m, const QString& text);
    static int TextFlags(const TObjectDef& o);
    double TextHeight(const TObjectDef& o, double width, const QString& text);
    qsizetype FittingLength(const TObjectDef& o, const QRectF& box, const QString& text);

    TReportEvaluator& FEvaluator;
    std::unordered_map<const TObjectDef*, TMeasure> FMetrics;
};
