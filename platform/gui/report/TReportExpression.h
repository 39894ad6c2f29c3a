#pragma once
// TReportExpression: splits a memo's text into literal text and bracketed expressions, and parses and
// evaluates those expressions: fields ([Link."Field"], [<Link."Field">], [Link.Field]), the system
// variables ([Page#], [TotalPages#], [Line#], [Date], [Time], [Now]), the report's own variables, numbers
// and 'texts', arithmetic, comparisons, and/or/not, the usual text, number and date functions (IIF,
// FormatFloat, FormatDateTime, Format, Copy, Pos, Trim, Chr, IntToStr, FloatToStr, DateToStr, StrToDate,
// StrToInt, Round, Int, Frac, YearOf, DayOfWeek, IncMonth, EncodeDate, ...), the aggregates SUM, COUNT,
// MIN, MAX, AVG over a data band, and an inline display format after the expression ([expr #n%2.2n], #d,
// #b). Nothing is run as script, and no arithmetic traps: a whole result beyond 64 bits becomes a double.
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/types/Variant.h"
#include "platform/gui/report/TReportDisplayFormat.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

/// The function a bracketed list ("[a, b]") is parsed into; only Format takes one as its argument.
inline const QString ArrayFunction = QStringLiteral("[]");

struct TExprNode;
using TExprPtr = std::shared_ptr<const TExprNode>;

struct TExprNode
{
    enum TKind
    {
        Constant,
        Field,     // Link, FieldName
        Variable,  // Name: "Page#", "TotalPages#", "Line#", "Date", "Time", "Now", "Value", or a report
                   // variable
        Unary,     // Name: "-", "not"; Args[0]
        Binary,    // Name: the operator in lower case; Args[0], Args[1]
        Call,      // Name: the function in upper case; Args
        Aggregate, // Name: "SUM", "COUNT", ...; Args[0] the summed expression (none for COUNT), Band, Flags
    };
    TKind Kind = Constant;
    Variant Value;
    QString Name;
    QString Link, FieldName;
    QString Band;
    int Flags = 0; // aggregate: 1 also rows of hidden bands, 2 running total never reset
    std::vector<TExprPtr> Args;
    int Depth = 1; // levels of this tree, so that walking it stays within a bounded stack
};

/// The deepest tree the parser builds, and the deepest nesting of brackets, signs and calls it follows;
/// a deeper expression is a syntax fault, so neither parsing, evaluating nor freeing it can exhaust the
/// stack.
constexpr int MaxExpressionDepth = 256;
constexpr int MaxExpressionNesting = 64;

/// Parses an expression written without its brackets; nullptr with error set when the text is not an
/// expression the engine knows (an unknown variable or function, a syntax fault). variables: the names
/// of the report's own variables, which the expression may use like the system ones.
TExprPtr ParseReportExpression(const QString& text, QString* error = nullptr,
                               const QStringList& variables = {});

/// Every aggregate in the tree, outermost first.
void CollectAggregates(const TExprPtr& node, std::vector<const TExprNode*>& out);
/// True when the tree uses the variable (compared without regard to letter case).
bool UsesVariable(const TExprPtr& node, const QString& name);

/// What an expression reads from the report while it is evaluated. Each returns nullopt when the
/// value cannot be had; the evaluation then fails.
class IReportExpressionContext
{
public:
    virtual ~IReportExpressionContext() = default;
    virtual std::optional<Variant> FieldValue(const TExprNode& field) = 0;
    virtual std::optional<Variant> VariableValue(const QString& name) = 0;
    virtual std::optional<Variant> AggregateValue(const TExprNode& aggregate) = 0;
};

/// The value, or nullopt when the expression cannot be evaluated (a missing field, a text where a
/// number is needed, a division by zero, ...). Amounts of Currency stay Currency through + and -.
std::optional<Variant> EvaluateReportExpression(const TExprNode& node, IReportExpressionContext& context,
                                                const TFormatSettings& settings);

struct TMemoSegment
{
    enum TKind
    {
        Literal,
        Field,
        PageNumber,
        TotalPages,
        Date,
        Time,
        Expression // any other expression; Expr is null when it could not be parsed
    };
    TKind Kind = Literal;
    QString Text; // literal text, or the expression as written with its brackets
    QString Link; // Field: the link's name and the field's name
    QString FieldName;
    bool Unknown = false;                 // an expression the engine does not know (Expr is null)
    TExprPtr Expr;                        // every kind but Literal
    std::optional<TDisplayFormat> Format; // written after the expression: [expr #n%2.2n]
};

/// What opens and closes an expression in a memo's text: "[" and "]" unless the memo names others.
struct TExpressionDelimiters
{
    QString Open = QStringLiteral("[");
    QString Close = QStringLiteral("]");
};

/// The memo's "ExpressionDelimiters" ("<%,%>"); the brackets when it is empty or not such a pair.
TExpressionDelimiters ReadExpressionDelimiters(const QString& written);

/// With allowExpressions false the whole text is one literal segment. Delimiters nest: an expression may
/// hold bracketed values ("[Format('%2.2n', [<R."Mzda">])]").
std::vector<TMemoSegment> ParseMemoText(const QString& text, bool allowExpressions = true,
                                        const QStringList& variables = {},
                                        const TExpressionDelimiters& delimiters = {});
