#include "platform/gui/report/TReportExpression.h"

#include "platform/core/types/Exception.h"
#include "platform/core/types/TDateTime.h"
#include "platform/gui/report/TReportDisplayFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Day numbers of the years 1 to 9999, with room; a date beyond is no date.
constexpr double MaxDateNumber = 3'000'000;

// ---- Parsing ---------------------------------------------------------------------------------------

struct TToken
{
    enum TKind
    {
        End,
        Number,
        String,
        Name,   // identifier, possibly ending in "#"
        Quoted, // "..." (a field name)
        Angle,  // <...> reference, content without the angle brackets
        Symbol
    };
    TKind Kind = End;
    QString Text;
};

const QString ArrayFunction = QStringLiteral("[]");

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == '_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '#';
}

class TParser
{
public:
    TParser(const QString& text, const QStringList& variables) : FText(text), FVariables(variables) {}

    TExprPtr Parse()
    {
        Advance();
        TExprPtr node = Expression();
        if (node && FToken.Kind != TToken::End)
            return Fail("nečekaný znak „" + FToken.Text + "“");
        return node;
    }

    QString Error;

private:
    TExprPtr Fail(const QString& text)
    {
        if (Error.isEmpty())
            Error = text;
        return nullptr;
    }

    void SkipBlanks()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
    }

    // A "<" in place of a value opens a reference when a ">" closes it outside quotes.
    bool ReadAngle()
    {
        bool quoted = false;
        for (qsizetype i = FPos + 1; i < FText.size(); ++i) {
            const QChar c = FText[i];
            if (c == '"')
                quoted = !quoted;
            else if (c == '>' && !quoted) {
                FToken = {TToken::Angle, FText.mid(FPos + 1, i - FPos - 1).trimmed()};
                FPos = i + 1;
                return true;
            }
        }
        return false;
    }

    void Advance()
    {
        SkipBlanks();
        if (FPos >= FText.size()) {
            FToken = {TToken::End, {}};
            return;
        }
        const QChar c = FText[FPos];
        if (c == '<' && FExpectValue && ReadAngle())
            return;
        if (c.isDigit()) {
            qsizetype end = FPos;
            while (end < FText.size() && (FText[end].isDigit() || FText[end] == '.'))
                ++end;
            FToken = {TToken::Number, FText.mid(FPos, end - FPos)};
            FPos = end;
            return;
        }
        if (c == '\'') {
            QString value;
            qsizetype i = FPos + 1;
            for (;; ++i) {
                if (i >= FText.size()) {
                    FToken = {TToken::Symbol, QStringLiteral("'")};
                    FPos = FText.size();
                    Fail("neukončený text");
                    return;
                }
                if (FText[i] == '\'') {
                    if (i + 1 < FText.size() && FText[i + 1] == '\'') {
                        value += '\'';
                        ++i;
                        continue;
                    }
                    break;
                }
                value += FText[i];
            }
            FToken = {TToken::String, value};
            FPos = i + 1;
            return;
        }
        if (c == '"') {
            const qsizetype close = FText.indexOf('"', FPos + 1);
            const qsizetype end = close < 0 ? FText.size() : close;
            FToken = {TToken::Quoted, FText.mid(FPos + 1, end - FPos - 1)};
            FPos = end + 1;
            return;
        }
        if (IsNameStart(c)) {
            qsizetype end = FPos;
            while (end < FText.size() && IsNamePart(FText[end]))
                ++end;
            FToken = {TToken::Name, FText.mid(FPos, end - FPos)};
            FPos = end;
            return;
        }
        for (const char* two : {"<>", "<=", ">="})
            if (FText.mid(FPos, 2) == QLatin1String(two)) {
                FToken = {TToken::Symbol, QString::fromLatin1(two)};
                FPos += 2;
                return;
            }
        FToken = {TToken::Symbol, QString(c)};
        ++FPos;
    }

    bool IsSymbol(const char* s) const
    {
        return FToken.Kind == TToken::Symbol && FToken.Text == QLatin1String(s);
    }
    bool IsWord(const char* s) const
    {
        return FToken.Kind == TToken::Name && FToken.Text.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    }

    TExprPtr Make(TExprNode node)
    {
        for (const auto& arg : node.Args)
            node.Depth = std::max(node.Depth, arg->Depth + 1);
        if (node.Depth > MaxExpressionDepth)
            return Fail("výraz je vnořen příliš hluboko");
        return std::make_shared<const TExprNode>(std::move(node));
    }

    TExprPtr Binary(const QString& op, TExprPtr a, TExprPtr b)
    {
        TExprNode n;
        n.Kind = TExprNode::Binary;
        n.Name = op.toLower();
        n.Args = {std::move(a), std::move(b)};
        return Make(std::move(n));
    }

    TExprPtr Expression()
    {
        TExprPtr left = Simple();
        if (!left)
            return nullptr;
        for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
            if (IsSymbol(op)) {
                FExpectValue = true;
                Advance();
                TExprPtr right = Simple();
                return right ? Binary(QString::fromLatin1(op), left, right) : nullptr;
            }
        return left;
    }

    // Operands joined left to right by operators of one precedence.
    template <class TOperand, class TIsOperator> TExprPtr Chain(TOperand operand, TIsOperator isOperator)
    {
        TExprPtr left = (this->*operand)();
        while (left && isOperator()) {
            const QString op = FToken.Text;
            FExpectValue = true;
            Advance();
            TExprPtr right = (this->*operand)();
            left = right ? Binary(op, left, right) : nullptr;
        }
        return left;
    }

    TExprPtr Simple()
    {
        return Chain(&TParser::Term,
                     [this] { return IsSymbol("+") || IsSymbol("-") || IsWord("or") || IsWord("xor"); });
    }

    TExprPtr Term()
    {
        return Chain(&TParser::Factor, [this] {
            return IsSymbol("*") || IsSymbol("/") || IsWord("div") || IsWord("mod") || IsWord("and");
        });
    }

    // Every nesting (a bracket, a sign, a call's arguments) passes here, so one count bounds the recursion.
    TExprPtr Factor()
    {
        if (FNesting >= MaxExpressionNesting)
            return Fail("výraz je vnořen příliš hluboko");
        ++FNesting;
        TExprPtr value = NestedFactor();
        --FNesting;
        return value;
    }

    TExprPtr NestedFactor()
    {
        if (IsWord("not") || IsSymbol("-") || IsSymbol("+")) {
            const QString op = FToken.Text.toLower();
            FExpectValue = true;
            Advance();
            TExprPtr operand = Factor();
            if (!operand || op == "+")
                return operand;
            TExprNode n;
            n.Kind = TExprNode::Unary;
            n.Name = op;
            n.Args = {operand};
            return Make(std::move(n));
        }
        TExprPtr value = Primary();
        FExpectValue = false;
        return value;
    }

    // After a value has been read the next token is an operator ("<" compares).
    void AdvanceAfterValue()
    {
        FExpectValue = false;
        Advance();
    }

    TExprPtr Primary()
    {
        const TToken token = FToken;
        switch (token.Kind) {
        case TToken::End:
            return Fail("chybí hodnota");
        case TToken::Number: {
            bool ok = false;
            const double d = token.Text.toDouble(&ok);
            if (!ok)
                return Fail("chybné číslo " + token.Text);
            // A whole number beyond 64 bits is kept as the nearest double, never wrapped.
            TExprNode n;
            n.Value = Variant(d);
            if (!token.Text.contains('.'))
                if (const qlonglong whole = token.Text.toLongLong(&ok); ok)
                    n.Value = Variant(static_cast<std::int64_t>(whole));
            AdvanceAfterValue();
            return Make(std::move(n));
        }
        case TToken::String: {
            TExprNode n;
            n.Value = Variant(token.Text.toStdString());
            AdvanceAfterValue();
            return Make(std::move(n));
        }
        case TToken::Angle: {
            AdvanceAfterValue();
            return Reference(token.Text);
        }
        case TToken::Name:
            return NameStart();
        case TToken::Quoted:
            return Fail("nečekaný text v uvozovkách");
        case TToken::Symbol:
            if (token.Text == "(") {
                FExpectValue = true;
                Advance();
                TExprPtr inner = Expression();
                if (!inner)
                    return nullptr;
                if (!IsSymbol(")"))
                    return Fail("chybí „)“");
                AdvanceAfterValue();
                return inner;
            }
            return Fail("nečekaný znak „" + token.Text + "“");
        }
        return nullptr;
    }

    QString VariableName(const QString& name) const
    {
        static const char* const names[] = {"Page#", "TotalPages#", "Line#", "Date", "Time", "Now", "Value"};
        QString n = name;
        if (n.compare("Page", Qt::CaseInsensitive) == 0 ||
            n.compare("TotalPages", Qt::CaseInsensitive) == 0 || n.compare("Line", Qt::CaseInsensitive) == 0)
            n += '#';
        for (const char* known : names)
            if (n.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(known);
        for (const QString& variable : FVariables)
            if (name.trimmed().compare(variable, Qt::CaseInsensitive) == 0)
                return variable;
        return {};
    }

    // The inside of <...>: a field of a link or a system variable.
    TExprPtr Reference(const QString& inner)
    {
        static const QRegularExpression field(
            QString::fromUtf8(R"re(^(.+?)\s*\.\s*(?:"([^"]*)"|([\p{L}\p{N}_ ]+))$)re"));
        if (const auto m = field.match(inner); m.hasMatch()) {
            TExprNode n;
            n.Kind = TExprNode::Field;
            n.Link = m.captured(1).trimmed();
            n.FieldName = m.captured(2).isNull() ? m.captured(3).trimmed() : m.captured(2);
            return Make(std::move(n));
        }
        const QString variable = VariableName(inner);
        if (variable.isEmpty())
            return Fail("neznámá proměnná " + inner);
        TExprNode n;
        n.Kind = TExprNode::Variable;
        n.Name = variable;
        return Make(std::move(n));
    }

    TExprPtr NameStart()
    {
        const QString name = FToken.Text;
        AdvanceAfterValue();
        if (IsSymbol(".")) {
            Advance();
            if (FToken.Kind != TToken::Quoted && FToken.Kind != TToken::Name)
                return Fail("chybí název pole za " + name);
            TExprNode n;
            n.Kind = TExprNode::Field;
            n.Link = name;
            n.FieldName = FToken.Text;
            AdvanceAfterValue();
            return Make(std::move(n));
        }
        if (IsSymbol("("))
            return Call(name);
        if (name.compare("True", Qt::CaseInsensitive) == 0 ||
            name.compare("False", Qt::CaseInsensitive) == 0) {
            TExprNode n;
            n.Value = Variant(name.compare("True", Qt::CaseInsensitive) == 0);
            return Make(std::move(n));
        }
        const QString variable = VariableName(name);
        if (variable.isEmpty())
            return Fail("neznámý název " + name);
        TExprNode n;
        n.Kind = TExprNode::Variable;
        n.Name = variable;
        return Make(std::move(n));
    }

    TExprPtr Call(const QString& written)
    {
        struct TFunction
        {
            const char* Name;
            int MinArgs, MaxArgs;
        };
        static const TFunction functions[] = {
            {"IIF", 3, 3},           {"FORMATFLOAT", 2, 2}, {"FORMATDATETIME", 2, 2},
            {"COPY", 3, 3},          {"TRIM", 1, 1},        {"UPPERCASE", 1, 1},
            {"LOWERCASE", 1, 1},     {"LENGTH", 1, 1},      {"INTTOSTR", 1, 1},
            {"FLOATTOSTR", 1, 1},    {"DATETOSTR", 1, 1},   {"TIMETOSTR", 1, 1},
            {"DATETIMETOSTR", 1, 1}, {"STRTOINT", 1, 1},    {"STRTOFLOAT", 1, 1},
            {"ROUND", 1, 1},         {"TRUNC", 1, 1},       {"ABS", 1, 1},
            {"POS", 2, 2},           {"YEAROF", 1, 1},      {"MONTHOF", 1, 1},
            {"DAYOF", 1, 1},         {"STR", 1, 1},         {"VARTOSTR", 1, 1},
            {"NOW", 0, 0},           {"DATE", 0, 0},        {"TIME", 0, 0},
            {"FORMAT", 2, 2},        {"FRAC", 1, 1},        {"INT", 1, 1},
            {"DAYOFWEEK", 1, 1},     {"INCMONTH", 1, 2},    {"STRTODATE", 1, 1},
            {"CHR", 1, 1},           {"ENCODEDATE", 3, 3},
        };
        const QString name = written.toUpper();
        const bool aggregate =
            name == "SUM" || name == "COUNT" || name == "MIN" || name == "MAX" || name == "AVG";
        const TFunction* function = nullptr;
        for (const auto& f : functions)
            if (name == QLatin1String(f.Name))
                function = &f;
        if (!aggregate && !function)
            return Fail("neznámá funkce " + written);
        FExpectValue = true;
        Advance(); // "("
        TExprNode n;
        n.Kind = aggregate ? TExprNode::Aggregate : TExprNode::Call;
        n.Name = name;
        if (aggregate) {
            if (name != "COUNT") {
                TExprPtr value = Expression();
                if (!value)
                    return nullptr;
                n.Args.push_back(value);
                if (IsSymbol(","))
                    Advance();
            }
            if (FToken.Kind == TToken::Name) {
                n.Band = FToken.Text;
                AdvanceAfterValue();
            }
            if (IsSymbol(",")) {
                Advance();
                if (FToken.Kind != TToken::Number)
                    return Fail("chybné příznaky funkce " + written);
                n.Flags = FToken.Text.toInt();
                AdvanceAfterValue();
            }
        } else if (!ReadList(n.Args, ")", true)) {
            return nullptr;
        }
        if (!IsSymbol(")"))
            return Fail("chybí „)“ za argumenty funkce " + written);
        AdvanceAfterValue();
        if (function && (static_cast<int>(n.Args.size()) < function->MinArgs ||
                         static_cast<int>(n.Args.size()) > function->MaxArgs))
            return Fail("funkce " + written + " má jiný počet argumentů");
        return Make(std::move(n));
    }

    // Values separated by commas up to the closing symbol (left for the caller); arrays among them where
    // the list is a call's arguments. False after a fault.
    bool ReadList(std::vector<TExprPtr>& items, const char* close, bool arrays)
    {
        if (IsSymbol(close))
            return true;
        for (;;) {
            TExprPtr item = arrays && IsSymbol("[") ? ArrayArgument() : Expression();
            if (!item)
                return false;
            items.push_back(item);
            if (!IsSymbol(","))
                return true;
            FExpectValue = true;
            Advance();
        }
    }

    // "[a, b]" as an argument (Format's values): a call of ArrayFunction, which nothing else evaluates.
    TExprPtr ArrayArgument()
    {
        FExpectValue = true;
        Advance(); // "["
        TExprNode n;
        n.Kind = TExprNode::Call;
        n.Name = ArrayFunction;
        if (!ReadList(n.Args, "]", false))
            return nullptr;
        if (!IsSymbol("]"))
            return Fail("chybí „]“");
        AdvanceAfterValue();
        return Make(std::move(n));
    }

    const QString& FText;
    const QStringList& FVariables;
    qsizetype FPos = 0;
    TToken FToken;
    bool FExpectValue = true;
    int FNesting = 0;
};

// ---- Evaluation -----------------------------------------------------------------------------------

bool IsNumber(const Variant& v)
{
    return v.Holds<std::int32_t>() || v.Holds<std::int64_t>() || v.Holds<double>() || v.Holds<Currency>() ||
           v.Holds<TVariantDate>();
}

std::optional<Variant> ToNumber(const Variant& v, const TFormatSettings& settings)
{
    if (IsNumber(v))
        return v;
    if (v.IsNull())
        return Variant(std::int64_t(0));
    if (v.Holds<bool>())
        return Variant(std::int64_t(v.AsBoolean() ? 1 : 0));
    const std::string text = v.AsString(settings);
    long long whole = 0;
    if (TryStrToInt64(text, whole))
        return Variant(static_cast<std::int64_t>(whole));
    double d = 0;
    if (TryStrToFloat(text, d, settings) || TryStrToFloat(text, d, TFormatSettings::Comma()))
        return Variant(d);
    return std::nullopt;
}

bool IsWhole(const Variant& v)
{
    return v.Holds<std::int32_t>() || v.Holds<std::int64_t>();
}

std::optional<bool> Truth(const Variant& v)
{
    if (v.Holds<bool>())
        return v.AsBoolean();
    if (IsNumber(v))
        return v.AsFloat() != 0;
    const QString text = QString::fromStdString(v.AsString()).trimmed();
    if (text.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("False", Qt::CaseInsensitive) == 0 || text.isEmpty())
        return false;
    return std::nullopt;
}

// A whole result beyond 64 bits is given as the nearest double, never wrapped.
Variant WholeOrFloat(__int128 value)
{
    if (value >= INT64_MIN && value <= INT64_MAX)
        return Variant(static_cast<std::int64_t>(value));
    return Variant(static_cast<double>(value));
}

// The whole number div and mod work on; none for a double that no 64-bit integer holds.
std::optional<std::int64_t> WholeOf(const Variant& v)
{
    if (v.Holds<double>() || v.Holds<TVariantDate>()) {
        const double d = v.AsFloat();
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            return std::nullopt;
    }
    return v.AsInt64();
}

// Amounts in units of 1/10000, counted in 128 bits; an amount beyond Currency's range falls back to double.
std::optional<Variant> MoneyArithmetic(const QString& op, const Variant& x, const Variant& y)
{
    const auto units = [](const Variant& v) -> __int128 {
        return v.Holds<Currency>() ? __int128(v.AsCurrency().Units())
                                   : __int128(v.AsInt64()) * Currency::Scale;
    };
    __int128 result = 0;
    if (op == "+")
        result = units(x) + units(y);
    else if (op == "-")
        result = units(x) - units(y);
    else if (x.Holds<Currency>() && y.Holds<Currency>())
        result = DivRoundHalfEven(units(x) * units(y), Currency::Scale);
    else if (x.Holds<Currency>())
        result = units(x) * y.AsInt64();
    else
        result = __int128(x.AsInt64()) * units(y);
    if (result >= INT64_MIN && result <= INT64_MAX)
        return Variant(Currency::FromUnits(static_cast<std::int64_t>(result)));
    const double p = x.AsFloat(), q = y.AsFloat();
    return Variant(op == "+" ? p + q : op == "-" ? p - q : p * q);
}

std::optional<Variant> Arithmetic(const QString& op, const Variant& a, const Variant& b,
                                  const TFormatSettings& settings)
{
    if (op == "+" && (a.Holds<std::string>() || a.IsNull()) && (b.Holds<std::string>() || b.IsNull()))
        return Variant(a.AsString(settings) + b.AsString(settings));
    const auto x = ToNumber(a, settings);
    const auto y = ToNumber(b, settings);
    if (!x || !y)
        return std::nullopt;
    if (op == "div" || op == "mod") {
        const auto p = WholeOf(*x), q = WholeOf(*y);
        if (!p || !q || *q == 0)
            return std::nullopt;
        // The smallest integer by -1 is the one quotient 64 bits cannot hold (the processor traps on it).
        if (*q == -1)
            return op == "div" ? WholeOrFloat(-__int128(*p)) : Variant(std::int64_t(0));
        return Variant(op == "div" ? *p / *q : *p % *q);
    }
    if (op == "/") {
        const double q = y->AsFloat();
        if (q == 0)
            return std::nullopt;
        return Variant(x->AsFloat() / q);
    }
    const bool money = (x->Holds<Currency>() || IsWhole(*x)) && (y->Holds<Currency>() || IsWhole(*y)) &&
                       (x->Holds<Currency>() || y->Holds<Currency>());
    if (money)
        return MoneyArithmetic(op, *x, *y);
    if (IsWhole(*x) && IsWhole(*y)) {
        const __int128 p = x->AsInt64(), q = y->AsInt64();
        return WholeOrFloat(op == "+" ? p + q : op == "-" ? p - q : p * q);
    }
    const double p = x->AsFloat(), q = y->AsFloat();
    return Variant(op == "+" ? p + q : op == "-" ? p - q : p * q);
}

std::optional<TDateTime> AsDate(const Variant& v, const TFormatSettings& settings)
{
    if (v.Holds<std::string>()) {
        TDateTime date = 0;
        if (TryStrToDate(v.AsString(settings), date, settings))
            return date;
        return std::nullopt;
    }
    const auto number = ToNumber(v, settings);
    if (!number)
        return std::nullopt;
    return number->AsFloat();
}

class TEvaluator
{
public:
    TEvaluator(IReportExpressionContext& context, const TFormatSettings& settings)
        : FContext(context), FSettings(settings)
    {
    }

    std::optional<Variant> Eval(const TExprNode& n)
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
            return Arithmetic("-", Variant(std::int64_t(0)), *v, FSettings);
        }
        case TExprNode::Binary:
            return Binary(n);
        case TExprNode::Call:
            return Call(n);
        }
        return std::nullopt;
    }

private:
    std::optional<Variant> Binary(const TExprNode& n)
    {
        const QString& op = n.Name;
        const auto a = Eval(*n.Args[0]);
        if (!a)
            return std::nullopt;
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
        return Variant(c >= 0);
    }

    std::optional<QString> Text(const TExprNode& n)
    {
        const auto v = Eval(n);
        if (!v)
            return std::nullopt;
        return QString::fromStdString(v->AsString(FSettings));
    }

    std::optional<Variant> Call(const TExprNode& n)
    {
        const QString& f = n.Name;
        if (f == "IIF") {
            const auto c = Eval(*n.Args[0]);
            const auto t = c ? Truth(*c) : std::nullopt;
            if (!t)
                return std::nullopt;
            return Eval(*n.Args[*t ? 1 : 2]);
        }
        if (f == "FORMATFLOAT") {
            const auto pattern = Text(*n.Args[0]);
            const auto v = Eval(*n.Args[1]);
            const auto number = v ? ToNumber(*v, FSettings) : std::nullopt;
            if (!pattern || !number)
                return std::nullopt;
            return Variant(FormatFloatPattern(*pattern, number->AsFloat(), FSettings).toStdString());
        }
        if (f == "FORMATDATETIME") {
            const auto pattern = Text(*n.Args[0]);
            const auto v = Eval(*n.Args[1]);
            const auto date = v ? AsDate(*v, FSettings) : std::nullopt;
            if (!pattern || !date || !std::isfinite(*date) || std::fabs(*date) > MaxDateNumber)
                return std::nullopt;
            return Variant(FormatDateTime(pattern->toStdString(), *date, FSettings));
        }
        if (f == "COPY") {
            const auto text = Text(*n.Args[0]);
            const auto from = Eval(*n.Args[1]);
            const auto count = Eval(*n.Args[2]);
            const auto i = from ? ToNumber(*from, FSettings) : std::nullopt;
            const auto k = count ? ToNumber(*count, FSettings) : std::nullopt;
            if (!text || !i || !k)
                return std::nullopt;
            const qsizetype start = std::max<qsizetype>(1, i->AsInt64()) - 1;
            const qsizetype length = std::max<qsizetype>(0, k->AsInt64());
            return Variant(text->mid(start, length).toStdString());
        }
        if (f == "NOW" || f == "DATE" || f == "TIME")
            return FContext.VariableValue(f == "NOW"    ? QStringLiteral("Now")
                                          : f == "DATE" ? QStringLiteral("Date")
                                                        : QStringLiteral("Time"));
        if (f == "FORMAT")
            return Format(n);
        if (f == "INCMONTH") {
            const auto v = Eval(*n.Args[0]);
            const auto date = v ? AsDate(*v, FSettings) : std::nullopt;
            if (!date)
                return std::nullopt;
            std::optional<std::int64_t> months = 1;
            if (n.Args.size() > 1) {
                const auto m = Eval(*n.Args[1]);
                const auto number = m ? ToNumber(*m, FSettings) : std::nullopt;
                months = number ? WholeOf(*number) : std::nullopt;
            }
            TDateTime result = 0;
            // Compared, not negated: the most negative count has no positive counterpart.
            if (!months || !std::isfinite(*date) || std::fabs(*date) > MaxDateNumber ||
                *months < -12 * 10000 || *months > 12 * 10000 ||
                !TryIncMonth(*date, static_cast<int>(*months), result))
                return std::nullopt;
            return Variant::FromDate(result);
        }
        if (f == "ENCODEDATE") {
            std::int64_t parts[3] = {};
            for (int i = 0; i < 3; ++i) {
                const auto v = Eval(*n.Args[static_cast<size_t>(i)]);
                const auto number = v ? ToNumber(*v, FSettings) : std::nullopt;
                const auto whole = number ? WholeOf(*number) : std::nullopt;
                if (!whole || *whole < 0 || *whole > 9999)
                    return std::nullopt;
                parts[i] = *whole;
            }
            TDateTime date = 0;
            if (!TryEncodeDate(static_cast<int>(parts[0]), static_cast<int>(parts[1]),
                               static_cast<int>(parts[2]), date))
                return std::nullopt;
            return Variant::FromDate(date);
        }
        if (f == ArrayFunction)
            return std::nullopt; // an array is only Format's argument
        if (f == "POS") {
            const auto part = Text(*n.Args[0]);
            const auto whole = Text(*n.Args[1]);
            if (!part || !whole)
                return std::nullopt;
            return Variant(static_cast<std::int64_t>(part->isEmpty() ? 0 : whole->indexOf(*part) + 1));
        }
        if (const auto value = Conversion(n))
            return *value;
        const auto text = Text(*n.Args[0]);
        if (!text)
            return std::nullopt;
        if (f == "TRIM")
            return Variant(text->trimmed().toStdString());
        if (f == "UPPERCASE")
            return Variant(text->toUpper().toStdString());
        if (f == "LOWERCASE")
            return Variant(text->toLower().toStdString());
        if (f == "LENGTH")
            return Variant(static_cast<std::int64_t>(text->size()));
        return std::nullopt;
    }

    // Format(pattern, [values]): the values taken by the pattern's conversions in order.
    std::optional<Variant> Format(const TExprNode& n)
    {
        const auto pattern = Text(*n.Args[0]);
        if (!pattern)
            return std::nullopt;
        const TExprNode& list = *n.Args[1];
        std::vector<Variant> values;
        const bool array = list.Kind == TExprNode::Call && list.Name == ArrayFunction;
        for (const auto& item : array ? list.Args : std::vector<TExprPtr>{n.Args[1]}) {
            const auto v = Eval(*item);
            if (!v)
                return std::nullopt;
            values.push_back(*v);
        }
        const auto text = FormatValues(*pattern, values, FSettings);
        if (!text)
            return std::nullopt;
        return Variant(text->toStdString());
    }

    // The conversions and the number and date functions of one argument; nullopt for any other function,
    // and an empty optional inside when the argument does not convert.
    std::optional<std::optional<Variant>> Conversion(const TExprNode& n)
    {
        static const QStringList names = {"INTTOSTR", "FLOATTOSTR", "DATETOSTR", "TIMETOSTR", "DATETIMETOSTR",
                                          "STRTOINT", "STRTOFLOAT", "ROUND",     "TRUNC",     "ABS",
                                          "YEAROF",   "MONTHOF",    "DAYOF",     "STR",       "VARTOSTR",
                                          "FRAC",     "INT",        "DAYOFWEEK", "STRTODATE", "CHR"};
        const QString& f = n.Name;
        if (!names.contains(f))
            return std::nullopt;
        const auto v = Eval(*n.Args[0]);
        if (!v)
            return std::optional<Variant>();
        return std::optional<Variant>(Convert(f, *v));
    }

    std::optional<Variant> Convert(const QString& f, const Variant& v)
    {
        if (f == "STR" || f == "VARTOSTR")
            return Variant(v.AsString(FSettings));
        if (f == "STRTOINT" || f == "STRTOFLOAT") {
            const std::string text = QString::fromStdString(v.AsString(FSettings)).trimmed().toStdString();
            long long whole = 0;
            if (f == "STRTOINT")
                return TryStrToInt64(text, whole) ? std::optional<Variant>(Variant(std::int64_t(whole)))
                                                  : std::nullopt;
            double d = 0;
            if (TryStrToFloat(text, d, FSettings) || TryStrToFloat(text, d, TFormatSettings::Comma()))
                return Variant(d);
            return std::nullopt;
        }
        if (f == "STRTODATE") {
            TDateTime date = 0;
            if (!TryStrToDate(QString::fromStdString(v.AsString(FSettings)).trimmed().toStdString(), date,
                              FSettings))
                return std::nullopt;
            return Variant::FromDate(date);
        }
        if (f == "DATETOSTR" || f == "TIMETOSTR" || f == "DATETIMETOSTR" || f == "YEAROF" || f == "MONTHOF" ||
            f == "DAYOF" || f == "DAYOFWEEK") {
            const auto date = AsDate(v, FSettings);
            if (!date || !std::isfinite(*date) || std::fabs(*date) > MaxDateNumber)
                return std::nullopt;
            if (f == "DAYOFWEEK")
                return Variant(std::int64_t(DayOfWeek(*date)));
            if (f == "DATETOSTR")
                return Variant(DateToStr(*date, FSettings));
            if (f == "TIMETOSTR")
                return Variant(TimeToStr(*date, FSettings));
            if (f == "DATETIMETOSTR")
                return Variant(DateTimeToStr(*date, FSettings));
            int year = 0, month = 0, day = 0;
            DecodeDate(*date, year, month, day);
            return Variant(std::int64_t(f == "YEAROF" ? year : f == "MONTHOF" ? month : day));
        }
        const auto x = ToNumber(v, FSettings);
        if (!x)
            return std::nullopt;
        if (f == "ABS") {
            if (x->Holds<Currency>()) {
                const __int128 units = x->AsCurrency().Units();
                if (units == INT64_MIN)
                    return Variant(std::fabs(x->AsFloat()));
                return Variant(Currency::FromUnits(static_cast<std::int64_t>(units < 0 ? -units : units)));
            }
            if (IsWhole(*x)) {
                const __int128 whole = x->AsInt64();
                return WholeOrFloat(whole < 0 ? -whole : whole);
            }
            return Variant(std::fabs(x->AsFloat()));
        }
        if (f == "FRAC" || f == "INT") {
            // Int keeps the kind of its number; Frac of a whole number is 0.
            if (x->Holds<Currency>()) {
                const Currency whole = Currency::FromUnits(x->AsCurrency().Trunc() * Currency::Scale);
                return Variant(f == "INT" ? whole : x->AsCurrency() - whole);
            }
            if (IsWhole(*x))
                return f == "INT" ? *x : Variant(std::int64_t(0));
            const double d = x->AsFloat();
            return Variant(f == "INT" ? std::trunc(d) : d - std::trunc(d));
        }
        if (f == "FLOATTOSTR")
            return Variant(FloatToStr(x->AsFloat(), FSettings));
        if (f == "CHR") {
            // One UTF-16 character, as the payroll application's Chr gives; no NUL and no half of a pair.
            const auto code = WholeOf(*x);
            if (!code || *code < 1 || *code > 0xFFFF || QChar::isSurrogate(static_cast<char32_t>(*code)))
                return std::nullopt;
            return Variant(QString(QChar(static_cast<char16_t>(*code))).toStdString());
        }
        // Round takes a tie to the even neighbour, as the payroll application's Pascal does.
        std::int64_t whole = 0;
        if (x->Holds<Currency>())
            whole = f == "TRUNC" ? x->AsCurrency().Trunc() : x->AsCurrency().RoundHalfEven();
        else if (IsWhole(*x))
            whole = x->AsInt64();
        else {
            const double d = x->AsFloat();
            const double r = f == "TRUNC" ? std::trunc(d) : std::nearbyint(d);
            if (!std::isfinite(r) || std::fabs(r) > 9.2e18)
                return std::nullopt;
            whole = static_cast<std::int64_t>(r);
        }
        if (f == "INTTOSTR")
            return Variant(std::to_string(whole));
        return Variant(whole);
    }

    IReportExpressionContext& FContext;
    const TFormatSettings& FSettings;
};

} // namespace

TExprPtr ParseReportExpression(const QString& text, QString* error, const QStringList& variables)
{
    TParser parser(text, variables);
    TExprPtr node = parser.Parse();
    if (!node && error)
        *error = parser.Error;
    return node;
}

void CollectAggregates(const TExprPtr& node, std::vector<const TExprNode*>& out)
{
    if (!node)
        return;
    if (node->Kind == TExprNode::Aggregate)
        out.push_back(node.get());
    for (const auto& arg : node->Args)
        CollectAggregates(arg, out);
}

bool UsesVariable(const TExprPtr& node, const QString& name)
{
    if (!node)
        return false;
    if (node->Kind == TExprNode::Variable && node->Name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (const auto& arg : node->Args)
        if (UsesVariable(arg, name))
            return true;
    return false;
}

std::optional<Variant> EvaluateReportExpression(const TExprNode& node, IReportExpressionContext& context,
                                                const TFormatSettings& settings)
{
    try {
        TEvaluator evaluator(context, settings);
        return evaluator.Eval(node);
    } catch (const Exception&) {
        return std::nullopt; // a conversion the values do not allow
    }
}

int CompareReportValues(const Variant& a, const Variant& b, const TFormatSettings& settings)
{
    const bool na = IsNumber(a) || a.Holds<bool>(), nb = IsNumber(b) || b.Holds<bool>();
    if (na || nb) {
        const auto x = ToNumber(a, settings);
        const auto y = ToNumber(b, settings);
        if (x && y) {
            if (x->Holds<Currency>() && y->Holds<Currency>())
                return x->AsCurrency() < y->AsCurrency() ? -1 : x->AsCurrency() > y->AsCurrency() ? 1 : 0;
            const double p = x->AsFloat(), q = y->AsFloat();
            return p < q ? -1 : p > q ? 1 : 0;
        }
    }
    const QString x = QString::fromStdString(a.AsString(settings));
    const QString y = QString::fromStdString(b.AsString(settings));
    const int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ---- Memo text ------------------------------------------------------------------------------------

namespace {

void AddLiteral(std::vector<TMemoSegment>& segments, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!segments.empty() && segments.back().Kind == TMemoSegment::Literal) {
        segments.back().Text += text;
        return;
    }
    TMemoSegment s;
    s.Text = text;
    segments.push_back(std::move(s));
}

// Position of the delimiter that closes the expression opened before from, skipping quoted names and texts
// and the brackets nested inside ("[Format('%2.2n', [<R."Mzda">])]"); -1 when none. nested tells whether
// another opening delimiter came before it.
qsizetype ClosingDelimiter(const QString& text, qsizetype from, const TExpressionDelimiters& delimiters,
                           bool& nested)
{
    QChar quote;
    int depth = 0;
    nested = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (QStringView(text).sliced(i).startsWith(delimiters.Close)) {
            if (depth == 0)
                return i;
            --depth;
            i += delimiters.Close.size() - 1;
        } else if (QStringView(text).sliced(i).startsWith(delimiters.Open)) {
            // Deeper than any expression parses: given up at once, so that a text of brackets alone costs
            // a bounded scan per bracket, not one to its end.
            if (++depth > MaxExpressionNesting)
                return -1;
            nested = true;
            i += delimiters.Open.size() - 1;
        }
    }
    return -1;
}

// The display format written after the expression ("<R."Castka"> #n%2.2n", "<R."Den"> #ddd.mm.yyyy",
// "<R."Ano"> #bNe,Ano"): its start, or -1 when the expression has none.
qsizetype InlineFormatAt(const QString& inner)
{
    QChar quote;
    qsizetype found = -1;
    for (qsizetype i = 0; i + 1 < inner.size(); ++i) {
        const QChar c = inner[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '#' && i > 0 && inner[i - 1].isSpace() &&
                   QStringLiteral("ndbNDB").contains(inner[i + 1])) {
            found = i;
        }
    }
    return found;
}

TDisplayFormat InlineFormat(const QString& written)
{
    TDisplayFormat format;
    const QChar kind = written[1].toLower();
    format.Kind = kind == 'n'   ? TDisplayFormat::Numeric
                  : kind == 'd' ? TDisplayFormat::DateTime
                                : TDisplayFormat::Boolean;
    format.FormatStr = written.mid(2);
    return format;
}

TMemoSegment Classify(const QString& written, QString inner, const QStringList& variables)
{
    TMemoSegment s;
    s.Text = written;
    inner = inner.trimmed();
    if (inner.isEmpty())
        return s;
    if (const qsizetype at = InlineFormatAt(inner); at > 0) {
        s.Format = InlineFormat(inner.mid(at));
        inner = inner.left(at).trimmed();
    }
    s.Expr = ParseReportExpression(inner, nullptr, variables);
    if (!s.Expr) {
        s.Kind = TMemoSegment::Expression;
        s.Unknown = true;
        return s;
    }
    s.Kind = TMemoSegment::Expression;
    if (s.Expr->Kind == TExprNode::Field) {
        s.Kind = TMemoSegment::Field;
        s.Link = s.Expr->Link;
        s.FieldName = s.Expr->FieldName;
    } else if (s.Expr->Kind == TExprNode::Variable) {
        const QString& v = s.Expr->Name;
        s.Kind = v == "Page#"         ? TMemoSegment::PageNumber
                 : v == "TotalPages#" ? TMemoSegment::TotalPages
                 : v == "Date"        ? TMemoSegment::Date
                 : v == "Time"        ? TMemoSegment::Time
                                      : TMemoSegment::Expression;
    }
    return s;
}

} // namespace

TExpressionDelimiters ReadExpressionDelimiters(const QString& written)
{
    const qsizetype comma = written.indexOf(',');
    if (comma <= 0 || comma + 1 >= written.size())
        return {};
    return {written.left(comma), written.mid(comma + 1)};
}

std::vector<TMemoSegment> ParseMemoText(const QString& text, bool allowExpressions,
                                        const QStringList& variables, const TExpressionDelimiters& delimiters)
{
    std::vector<TMemoSegment> segments;
    if (!allowExpressions || delimiters.Open.isEmpty() || delimiters.Close.isEmpty()) {
        AddLiteral(segments, text);
        return segments;
    }
    const qsizetype openSize = delimiters.Open.size(), closeSize = delimiters.Close.size();
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(delimiters.Open, pos);
        if (open < 0) {
            AddLiteral(segments, text.mid(pos));
            break;
        }
        AddLiteral(segments, text.mid(pos, open - pos));
        bool nested = false;
        const qsizetype close = ClosingDelimiter(text, open + openSize, delimiters, nested);
        TMemoSegment s;
        if (close >= 0)
            s = Classify(text.mid(open, close - open + closeSize),
                         text.mid(open + openSize, close - open - openSize), variables);
        // An opening delimiter whose match is no expression but holds one ("[[R.A]]") is literal text.
        if (close < 0 || (nested && s.Unknown)) {
            AddLiteral(segments, delimiters.Open);
            pos = open + openSize;
            continue;
        }
        if (s.Kind == TMemoSegment::Literal)
            AddLiteral(segments, s.Text);
        else
            segments.push_back(std::move(s));
        pos = close + closeSize;
    }
    return segments;
}
