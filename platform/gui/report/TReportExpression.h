#pragma once
// TReportExpression: splits a memo's text into literal text and the bracketed expressions the engine
// knows: [Link."Field"], [Link.Field], [<Link."Field">], [Page#], [TotalPages#], [Date], [Time].
// Nothing is evaluated as script; anything else in brackets stays literal text.
#include <QString>

#include <vector>

struct TMemoSegment
{
    enum TKind
    {
        Literal,
        Field,
        PageNumber,
        TotalPages,
        Date,
        Time
    };
    TKind Kind = Literal;
    QString Text; // literal text, or the expression as written with its brackets
    QString Link; // Field: the link's name and the field's name
    QString FieldName;
    bool Unknown = false; // Literal made of a bracketed expression the engine does not know
};

/// With allowExpressions false the whole text is one literal segment.
std::vector<TMemoSegment> ParseMemoText(const QString& text, bool allowExpressions = true);
