/*
 * Walks a parsed expression tree recursively: leaves are read from the context, unary and binary
 * operators are worked here, and calls go to Call. Each step returns nullopt on failure, and a
 * failed operand fails its parent except where and/or stop early. EvaluateReportExpression builds
 * one evaluator per evaluation and turns a thrown Exception into nullopt, so callers see a single
 * failure signal.
 */
#include "platform/gui/report/TReportExpressionEvaluator.h"

#include "platform/core/types/Exception.h"
#include "platform/gui/report/TReportValues.h"

using namespace ReportValues;

std::optional<Variant> TReportExpressionEvaluator::Eval(const TExprNode& n)
{
    switch (n.Kind) {
    case TExprNode::Constant:
        return n.Value;
    case TExprNode::Field:
        return FContext.FieldValue(n);
    case TExprNode::Variable:
        return FContext.VariableValue(n.Name);
    case TExprNode::Aggregate:
        return FContext.AggregateValue(n);
    case TExprNode::Unary: {
        const auto v = Eval(*n.Args[0]);
        if (!v)
            return std::nullopt;
        if (n.Name == "not") {
            const auto t = Truth(*v);
            return t ? std::optional<Variant>(Variant(!*t)) : std::nullopt;
        }
        // Negation is worked as 0 - v, so it accepts and yields the same kinds of value as
        // subtraction.
        return Arithmetic("-", Variant(std::int64_t(0)), *v, FSettings);
    }
    case TExprNode::Binary:
        return Binary(n);
    case TExprNode::Call:
        return Call(n);
    }
    return std::nullopt;
}

std::optional<Variant> TReportExpressionEvaluator::Binary(const TExprNode& n)
{
    const QString& op = n.Name;
    const auto a = Eval(*n.Args[0]);
    if (!a)
        return std::nullopt;
    // And and or skip their right side once the left side decides: false and X is false even when
    // X cannot be evaluated. Xor always evaluates both sides.
    if (op == "and" || op == "or" || op == "xor") {
        const auto x = Truth(*a);
        if (!x)
            return std::nullopt;
        if (op == "and" && !*x)
            return Variant(false);
        if (op == "or" && *x)
            return Variant(true);
        const auto b = Eval(*n.Args[1]);
        const auto y = b ? Truth(*b) : std::nullopt;
        if (!y)
            return std::nullopt;
        return Variant(op == "xor" ? *x != *y : *y);
    }
    const auto b = Eval(*n.Args[1]);
    if (!b)
        return std::nullopt;
    if (op == "+" || op == "-" || op == "*" || op == "/" || op == "div" || op == "mod")
        return Arithmetic(op, *a, *b, FSettings);
    // Every comparison operator shares this one three-way result: negative, zero or positive.
    const int c = CompareReportValues(*a, *b, FSettings);
    if (op == "=")
        return Variant(c == 0);
    if (op == "<>")
        return Variant(c != 0);
    if (op == "<")
        return Variant(c < 0);
    if (op == ">")
        return Variant(c > 0);
    if (op == "<=")
        return Variant(c <= 0);
    // Any operator name not matched above is treated as >=.
    return Variant(c >= 0);
}

std::optional<QString> TReportExpressionEvaluator::Text(const TExprNode& n)
{
    const auto v = Eval(n);
    if (!v)
        return std::nullopt;
    return QString::fromStdString(v->AsString(FSettings));
}

std::optional<Variant> EvaluateReportExpression(const TExprNode& node, IReportExpressionContext& context,
                                                const TFormatSettings& settings)
{
    try {
        TReportExpressionEvaluator evaluator(context, settings);
        return evaluator.Eval(node);
    } catch (const Exception&) {
        return std::nullopt; // a conversion the values do not allow
    }
}
