/*
 * Turns the reason QXmlStreamReader gives for stopping into a Czech sentence. Each table entry's
 * English source is passed through the program's own translation for the "QXmlStream" context and
 * turned into an anchored pattern, with %1 and %2 as captures. The first entry whose pattern
 * matches the reader's text supplies the Czech wording, and its captured pieces are reworded by
 * Token and ExpectedList. If no entry matches, the reader's error kind picks a general sentence.
 */
#include "platform/gui/report/XmlReadErrorText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// The Czech texts leave the placeholders unquoted because Token supplies the Czech quotes „“ or a
// word, so arg() fills them in the same order as the source.
struct TMessage
{
    const char* Source; // as QXmlStreamReader words it, with its %1 and %2
    const char* Czech;  // the same places as „%1“ and „%2“
};

// The reader's messages of Qt 6 (context "QXmlStream").
const TMessage Messages[] = {
    {"Premature end of document.", "šablona končí uprostřed, chybí její konec"},
    {"Invalid document.", "soubor není dokument XML"},
    {"Start tag expected.", "chybí počáteční značka prvku"},
    {"Extra content at end of document.", "za koncem šablony následuje další obsah"},
    {"Opening and ending tag mismatch.", "koncová značka neodpovídá počáteční značce prvku"},
    {"Attribute '%1' redefined.", "atribut %1 je v prvku uveden dvakrát"},
    {"Expected %1, but got '%2'.", "očekává se %1, ale je tu %2"},
    {"Unexpected '%1'.", "nečekaný znak %1"},
    {"Expected character data.", "očekává se text"},
    {"Invalid entity value.", "neplatná hodnota entity"},
    {"Invalid XML version string.", "neplatný zápis verze XML"},
    {"Unsupported XML version.", "nepodporovaná verze XML"},
    {"Encoding %1 is unsupported", "kódování %1 není podporováno"},
    {"%1 is an invalid encoding name.", "%1 není platný název kódování"},
    {"The standalone pseudo attribute must appear after the encoding.",
     "atribut standalone musí v deklaraci XML stát za kódováním"},
    {"Invalid attribute in XML declaration.", "neplatný atribut v deklaraci XML"},
    {"Standalone accepts only yes or no.", "atribut standalone smí mít jen hodnotu yes nebo no"},
    {"Namespace prefix '%1' not declared", "předpona jmenného prostoru %1 není deklarována"},
    {"Illegal namespace declaration.", "neplatná deklarace jmenného prostoru"},
    {"Unexpected character '%1' in public id literal.", "nečekaný znak %1 ve veřejném identifikátoru"},
    {"Encountered incorrectly encoded content.", "text není v kódování, které soubor uvádí"},
    {"Sequence ']]>' not allowed in content.", "text obsahuje nedovolené „]]>“"},
    {"Invalid XML character.", "znak, který XML nepřipouští"},
    {"Invalid XML name.", "neplatný název prvku nebo atributu"},
    {"Entity '%1' not declared.", "entita %1 není deklarována"},
    {"Invalid character reference.", "odkaz na znak, který XML nepřipouští"},
    {"NDATA in parameter entity declaration.", "NDATA v deklaraci parametrické entity"},
    {"XML declaration not at start of document.", "deklarace XML není na začátku souboru"},
    {"%1 is an invalid processing instruction name.", "%1 není platný název instrukce pro zpracování"},
    {"Invalid processing instruction name.", "neplatný název instrukce pro zpracování"},
    {"%1 is an invalid PUBLIC identifier.", "%1 není platný veřejný identifikátor"},
    {"Reference to unparsed entity '%1'.", "odkaz na neparsovanou entitu %1"},
    {"Reference to external entity '%1' in attribute value.",
     "hodnota atributu odkazuje na vnější entitu %1"},
    {"Self-referencing entity detected.", "entita odkazuje sama na sebe"},
    {"Entity expands to more characters than the entity expansion limit.",
     "entita se rozvine na víc znaků, než je dovoleno"},
};

// A token as the reader spells it ("[a-zA-Z]", ">"), in Czech quotes or words.
QString Token(const QString& spelled)
{
    // The reader spells character classes as ranges, which are named in words here instead of
    // being quoted literally.
    if (spelled == "[a-zA-Z]")
        return QStringLiteral("písmeno");
    if (spelled == "[0-9]")
        return QStringLiteral("číslice");
    // A token of only whitespace, or an empty capture, would show as empty-looking quotes, so it
    // becomes the word "mezera".
    if (spelled.trimmed().isEmpty())
        return QStringLiteral("mezera");
    return QStringLiteral("„%1“").arg(spelled);
}

// The reader's list of what it expected ("'?', '!', or '[a-zA-Z]'") with Czech words.
QString ExpectedList(QString list)
{
    // The ", or" form is replaced first so the last item of a longer list joins with " nebo ". For
    // example, "'?', '!', or '[a-zA-Z]'" becomes "'?', '!' nebo '[a-zA-Z]'".
    list.replace(QStringLiteral("', or '"), QStringLiteral("' nebo '"))
        .replace(QStringLiteral("' or '"), QStringLiteral("' nebo '"));
    // A token may be the quote itself: each ends where the list goes on.
    QString out;
    // The lazy match needs at least one character and must be followed by the list's end or a
    // separator. This lets a token that is itself a quote, as in "'''", be captured whole.
    static const QRegularExpression item(QStringLiteral("'(.+?)'(?=$|, | nebo )"));
    qsizetype at = 0;
    for (auto m = item.globalMatch(list); m.hasNext();) {
        const auto match = m.next();
        // Separators between tokens are copied unchanged. The example above ends as "„?“, „!“ nebo
        // písmeno".
        out += list.mid(at, match.capturedStart() - at) + Token(match.captured(1));
        at = match.capturedEnd();
    }
    return out + list.mid(at);
}

// The source's %1 and %2 taken from the text, when the text is the source as the program translates it.
bool Matches(const char* source, const QString& text, QStringList& args)
{
    static const QRegularExpression placeholder(QStringLiteral("%[12]"));
    // The source is translated first, so the pattern follows the wording the reader actually
    // produces under whatever translation is installed.
    QStringList pieces = QCoreApplication::translate("QXmlStream", source).split(placeholder);
    for (QString& piece : pieces)
        piece = QRegularExpression::escape(piece);
    // Escaping keeps dots and quotes literal. Anchoring makes the pattern cover the whole text,
    // and DotMatchesEverything lets a capture span line breaks. For example, "Unexpected '%1'."
    // becomes ^Unexpected '(.*)'\.$, so "Unexpected 'x'." yields {"x"}.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral("(.*)"))),
                                QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    // Args are replaced only on a match. The caller reads them only after Matches returns true.
    args.clear();
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
        args << m.captured(i);
    return true;
}

} // namespace

QString XmlReadErrorText(const QXmlStreamReader& reader)
{
    const QString text = reader.errorString();
    QStringList args;
    for (const TMessage& message : Messages) {
        if (!Matches(message.Source, text, args))
            continue;
        const QString czech = QString::fromUtf8(message.Czech);
        if (args.size() == 2) // only "Expected %1, but got '%2'."
            return czech.arg(ExpectedList(args[0]), Token(args[1]));
        // An entry with no placeholder is returned as it stands.
        return args.size() == 1 ? czech.arg(Token(args[0])) : czech;
    }
    // Reached when no table entry matches the reader's text. The premature-end case repeats the
    // table's wording, so that error reads the same whichever path produces it.
    switch (reader.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("šablona končí uprostřed, chybí její konec");
    case QXmlStreamReader::NotWellFormedError:
        return QStringLiteral("XML není správně utvořené");
    default:
        return QStringLiteral("nečekaný obsah");
    }
}
