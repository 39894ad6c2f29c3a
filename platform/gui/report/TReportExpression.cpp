#include "platform/gui/report/TReportExpression.h"

#include <QRegularExpression>

namespace {

void AddLiteral(std::vector<TMemoSegment>& segments, const QString& text, bool unknown = false)
{
    if (text.isEmpty())
        return;
    if (!unknown && !segments.empty() && segments.back().Kind == TMemoSegment::Literal &&
        !segments.back().Unknown) {
        segments.back().Text += text;
        return;
    }
    TMemoSegment s;
    s.Text = text;
    s.Unknown = unknown;
    segments.push_back(std::move(s));
}

// Position of the "]" that closes the bracket at open, skipping quoted field names; -1 when none.
qsizetype ClosingBracket(const QString& text, qsizetype open)
{
    bool quoted = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == ']' && !quoted)
            return i;
        else if (c == '[' && !quoted)
            return -1; // "[" inside an expression: the first bracket was literal
    }
    return -1;
}

TMemoSegment Classify(const QString& written)
{
    static const QRegularExpression field(
        QString::fromUtf8(R"re(^([\p{L}_][\p{L}\p{N}_]*)\.(?:"([^"]*)"|([\p{L}\p{N}_]+))$)re"));
    TMemoSegment s;
    s.Text = written;
    QString inner = written.mid(1, written.size() - 2).trimmed();
    if (inner.size() >= 2 && inner.front() == '<' && inner.back() == '>')
        inner = inner.mid(1, inner.size() - 2).trimmed();
    if (inner.compare("Page#", Qt::CaseInsensitive) == 0)
        s.Kind = TMemoSegment::PageNumber;
    else if (inner.compare("TotalPages#", Qt::CaseInsensitive) == 0)
        s.Kind = TMemoSegment::TotalPages;
    else if (inner.compare("Date", Qt::CaseInsensitive) == 0)
        s.Kind = TMemoSegment::Date;
    else if (inner.compare("Time", Qt::CaseInsensitive) == 0)
        s.Kind = TMemoSegment::Time;
    else if (const auto m = field.match(inner); m.hasMatch()) {
        s.Kind = TMemoSegment::Field;
        s.Link = m.captured(1);
        s.FieldName = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
    } else {
        s.Unknown = !inner.isEmpty();
    }
    return s;
}

} // namespace

std::vector<TMemoSegment> ParseMemoText(const QString& text, bool allowExpressions)
{
    std::vector<TMemoSegment> segments;
    if (!allowExpressions) {
        AddLiteral(segments, text);
        return segments;
    }
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf('[', pos);
        if (open < 0) {
            AddLiteral(segments, text.mid(pos));
            break;
        }
        AddLiteral(segments, text.mid(pos, open - pos));
        const qsizetype close = ClosingBracket(text, open);
        if (close < 0) {
            AddLiteral(segments, QStringLiteral("["));
            pos = open + 1;
            continue;
        }
        TMemoSegment s = Classify(text.mid(open, close - open + 1));
        if (s.Kind == TMemoSegment::Literal)
            AddLiteral(segments, s.Text, s.Unknown);
        else
            segments.push_back(std::move(s));
        pos = close + 1;
    }
    return segments;
}
