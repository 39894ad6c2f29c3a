#pragma once
// TReportExpressionEvaluator: one evaluation of a parsed report expression against what the report gives
// it (IReportExpressionContext: fields, variables, aggregates), behind EvaluateReportExpression.
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/types/Variant.h"
#include "platform/gui/report/TReportExpression.h"

#include <QString>

#include <optional>

// One evaluation of an expression tree: operators here, the functions an expression calls in
// TReportExpressionEvaluatorFunctions.cpp.
class TReportExpressionEvaluator
{
public:
    TReportExpressionEvaluator(IReportExpressionContext& context, const TFormatSettings& settings)
        : FContext(context), FSettings(settings)
    {
    }

    std::optional<Variant> Eval(const TExprNode& n);

private:
    std::optional<Variant> Binary(const TExprNode& n);
    std::optional<QString> Text(const TExprNode& n);
    std::optional<Variant> Call(const TExprNode& n);
    std::optional<Variant> Format(const TExprNode& n);
    std::optional<std::optional<Variant>> Conversion(const TExprNode& n);
    std::optional<Variant> Convert(const QString& f, const Variant& v);

    IReportExpressionContext& FContext;
    const TFormatSettings& FSettings;
};
