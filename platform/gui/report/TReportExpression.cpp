/*
 * Parses report expressions into shared, immutable TExprNode trees, and splits memo texts into
 * literal and expression segments. TParser is a recursive-descent parser with one token of
 * lookahead. Expression reads one optional comparison; Simple and Term chain additive and
 * multiplicative operators left to right; Factor, NestedFactor and Primary read signs, brackets,
 * literals, references, names and calls. FExpectValue tells the tokenizer whether a "<" may open
 * an <...> reference or is a comparison, so each step that consumes a value or an operator sets
 * it. ParseMemoText finds delimited expressions with ClosingDelimiter, separates an inline display
 * format from each, and classifies the parsed node into a segment kind.
 */
#include "platform/gui/report/TReportExpression.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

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

bool IsNameStart(QChar c)
{
    // A name must start with a letter or underscore. Since '#' only continues a name, "Page#" is
    // one Name token and a lone "#" is a Symbol.
    return c.isLetter() || c == '_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '#';
}

class TParser
{
public:
    // The parser holds references to the text and the variable list, so both must outlive it;
    // ParseReportExpression uses it only within its own call.
    TParser(const QString& text, const QStringList& variables) : FText(text), FVariables(variables) {}

    TExprPtr Parse()
    {
        Advance();
        TExprPtr node = Expression();
        // Tokens left over after a complete expression fail: "1 2" reads 1 and then fails on "2".
        if (node && FToken.Kind != TToken::End)
            return Fail("nečekaný znak „" + FToken.Text + "“");
        return node;
    }

    QString Error;

private:
    TExprPtr Fail(const QString& text)
    {
        // Only the first error is kept. Every caller up the chain also returns nullptr, and
        // keeping the first message preserves the precise cause.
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
        // Double-quoted parts are skipped, so <R."a>b"> keeps its field name. Without a closing
        // '>', the '<' falls through to become a Symbol token, and Primary rejects it.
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
        // A number is digits and dots only, with no sign, exponent or comma. A leading minus is a
        // unary operator, and "1.2.3" becomes one token that Primary rejects.
        if (c.isDigit()) {
            qsizetype end = FPos;
            while (end < FText.size() && (FText[end].isDigit() || FText[end] == '.'))
                ++end;
            FToken = {TToken::Number, FText.mid(FPos, end - FPos)};
            FPos = end;
            return;
        }
        // Single quotes delimit text, and '' inside stands for one quote: 'it''s' reads as it's.
        // An unclosed quote records the error and jumps to the end, so parsing stops.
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
            // An unclosed double quote takes the rest of the text. FPos then lands one past the
            // end, which the next Advance reads as End.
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
        // The two-character operators are tried before single characters, so "<=" is not split
        // into "<" and "=".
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
        // A node's depth is one more than its deepest argument, so the check fails as soon as any
        // subtree passes MaxExpressionDepth.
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
        // An Expression allows one comparison, matched on the whole token text. "a = b = c" reads
        // "a = b", and the second "=" is then rejected as a leftover token.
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
        // Operators associate to the left: "1 - 2 - 3" builds (1 - 2) - 3, which is -4.
        TExprPtr left = (this->*operand)();
        while (left && isOperator()) {
            const QString op = FToken.Text;
            // After an operator a value must follow, so a "<" there may open a reference: in "x >
            // <R.A>" the second "<" opens one.
            FExpectValue = true;
            Advance();
            TExprPtr right = (this->*operand)();
            left = right ? Binary(op, left, right) : nullptr;
        }
        return left;
    }

    TExprPtr Simple()
    {
        // "or" and "xor" share the precedence of "+" and "-", and "and" shares that of "*". So "a
        // = 1 or b = 2" reads "a = (1 or b)" and then fails on the second "=", and comparisons
        // joined by or/and need brackets.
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
        // The counter is decremented on return, so it measures the current depth, not the total
        // number of factors.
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
            // A unary plus returns its operand unchanged. "-" and "not" become a Unary node whose
            // name is lowercase.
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
            // "5" becomes the integer 5, and "5.0" stays the double 5. "99999999999999999999"
            // fails toLongLong and stays a double of about 1e20.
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
            // The angle token already holds its text, so the lookahead moves on before the
            // reference is built.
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
        // "Page", "TotalPages" and "Line" get '#' appended, so <Page> and <Page#> both give
        // "Page#". Known names are returned in their canonical spelling; page variables match on
        // the trimmed name and return the declared spelling; anything else gives an empty result.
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
        // The lazy link part takes the shortest prefix that still leaves a valid field after a
        // dot. "A.B.C" gives link "A.B" and field "C", and <R . Jmeno Prijmeni> gives field "Jmeno
        // Prijmeni". A quoted field name is kept untrimmed.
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
        // A name followed by '.' is a field of the link with that name. The field may be quoted or
        // a single name: R."Mzda" or R.Mzda.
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
        // True and False are literals only when no '.' or '(' follows them.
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
        // Upper-casing makes function names case-insensitive: iif finds IIF.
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
        // Aggregates read SUM(value[, band][, flags]), and COUNT omits the value:
        // COUNT(MasterData1, 1). Since function stays null for aggregates, the argument count
        // check below skips them.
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
        // The count is checked after all arguments are read, so "TRIM(a, b)" parses both arguments
        // and then fails.
        if (function && (static_cast<int>(n.Args.size()) < function->MinArgs ||
                         static_cast<int>(n.Args.size()) > function->MaxArgs))
            return Fail("funkce " + written + " má jiný počet argumentů");
        return Make(std::move(n));
    }

    // Values separated by commas up to the closing symbol (left for the caller); arrays among them where
    // the list is a call's arguments. False after a fault.
    bool ReadList(std::vector<TExprPtr>& items, const char* close, bool arrays)
    {
        // An empty list is allowed, so "NOW()" has no arguments.
        if (IsSymbol(close))
            return true;
        for (;;) {
            // Arrays are read only as direct call arguments. ArrayArgument passes false, so a "["
            // inside an array goes to Expression and is rejected.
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

} // namespace

TExprPtr ParseReportExpression(const QString& text, QString* error, const QStringList& variables)
{
    TParser parser(text, variables);
    TExprPtr node = parser.Parse();
    // On success the error text is left untouched.
    if (!node && error)
        *error = parser.Error;
    return node;
}

void CollectAggregates(const TExprPtr& node, std::vector<const TExprNode*>& out)
{
    // The traversal is pre-order, so an aggregate is listed before any aggregate nested in its
    // arguments.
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

// ---- Memo text ------------------------------------------------------------------------------------

namespace {

void AddLiteral(std::vector<TMemoSegment>& segments, const QString& text)
{
    // Adjacent literals merge into one segment, so a delimiter rejected as literal joins the text
    // around it.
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
        // Inside a quote only the matching quote counts. An unclosed quote therefore runs to the
        // end and gives -1.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (QStringView(text).sliced(i).startsWith(delimiters.Close)) {
            // With "[" and "]" and text "[Format('%2.2n', [<R."Mzda">])]", the inner "[" raises
            // depth to 1 and its "]" lowers it to 0. The final "]" is then returned.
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
    // The scan stops one character early, since a format needs a letter after '#'. A later match
    // overwrites an earlier one, so the last format wins.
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
    // Index 1 exists because InlineFormatAt returns only positions with a following character.
    // "#n%2.2n" gives Numeric "%2.2n", and "#bNe,Ano" gives Boolean "Ne,Ano".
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
    // An empty expression such as "[]" stays a Literal segment whose text is the written "[]", so
    // it prints as typed.
    if (inner.isEmpty())
        return s;
    if (const qsizetype at = InlineFormatAt(inner); at > 0) {
        s.Format = InlineFormat(inner.mid(at));
        inner = inner.left(at).trimmed();
    }
    // A parse error is discarded. The Unknown segment keeps its written text, and Evaluate names
    // that text in the notes when it finds no Expr.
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
        // Only these four variables get their own segment kinds; Now, Line#, Value and page
        // variables stay Expression.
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
    // The text is split at its first comma: "[,]" gives "[" and "]", and "<%,%>" gives "<%" and
    // "%>". A comma that is first or last gives empty delimiters, so ParseMemoText treats the text
    // as plain.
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
        // The search starts after the opening delimiter, so that delimiter is not counted as a
        // nesting.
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
        // A Literal from Classify (an empty expression) is added as text so it merges with its
        // neighbours.
        if (s.Kind == TMemoSegment::Literal)
            AddLiteral(segments, s.Text);
        else
            segments.push_back(std::move(s));
        pos = close + closeSize;
    }
    return segments;
}
