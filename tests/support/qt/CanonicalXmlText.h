#pragma once
// A report template's XML as one text for comparison: elements, attributes and texts in document order;
// the indentation between elements does not count.
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

inline QString CanonicalXmlText(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QString out;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            out += "<" + reader.name().toString();
            for (const auto& a : reader.attributes())
                out += " " + a.qualifiedName().toString() + "=[" + a.value().toString() + "]";
            out += ">";
        } else if (reader.isEndElement()) {
            out += "</>";
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            out += "{" + reader.text().toString() + "}";
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return out;
}
