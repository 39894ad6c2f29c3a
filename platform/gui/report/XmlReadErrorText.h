#pragma once
// XmlReadErrorText: why QXmlStreamReader stopped, as a short Czech sentence (its own text is English, or
// whatever translation the program loaded).
class QString;
class QXmlStreamReader;

/// The reader's error in Czech without its position ("koncová značka neodpovídá počáteční značce prvku");
/// a fault this table does not know is named by its kind.
QString XmlReadErrorText(const QXmlStreamReader& reader);
