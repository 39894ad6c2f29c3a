/*
 * Finds the characters the XML writers refuse in UTF-8 text, and builds the exception that reports
 * one. The constructor turns the element path, attribute and value into a message. The message
 * shows the value through ShownXmlValue, with each refused character as its code, and the decoded
 * code point is kept for callers.
 */
#include "platform/core/xml/EXmlForbiddenCharacter.h"

#include "platform/core/codepage/TCodePage.h"

#include <cstdio>

namespace {

bool Forbidden(char32_t cp)
{
    // C0 controls except tab, line feed and carriage return, then DEL through U+009F, then the two
    // noncharacters.
    return (cp < 0x20 && cp != 0x09 && cp != 0x0A && cp != 0x0D) || (cp >= 0x7F && cp <= 0x9F) ||
           cp == 0xFFFE || cp == 0xFFFF;
}

std::string Code(char32_t cp)
{
    char text[16];
    // Example: 0x0B prints as "0x0B" and 0xFFFF as "U+FFFF".
    if (cp < 0x100)
        std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(cp));
    else
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

std::string CharacterTextOf(char32_t cp)
{
    // Of the refused characters, only U+FFFE and U+FFFF lie at or above 0xFFFE, so they are the
    // only ones not called control characters.
    return (cp < 0xFFFE ? "řídicí znak " : "znak ") + Code(cp);
}

std::string RefusalText(const std::vector<EXmlForbiddenCharacter::TStep>& path, const std::string& attribute,
                        const std::string& value, const std::string& character)
{
    // Only the innermost element is named. An empty path, as XmlSafeText passes, names no element.
    std::string where = path.empty() ? std::string("Hodnota") : "Prvek „" + path.back().Element + "“";
    if (!attribute.empty())
        where += ", atribut „" + attribute + "“";
    return where + ", hodnota „" + ShownXmlValue(value) + "“: hodnota obsahuje " + character +
           ", který podání nesmí obsahovat.";
}

char32_t CodePointAt(const std::string& text, std::size_t at)
{
    std::size_t length = 0;
    // An offset at or past the end gives 0.
    return at < text.size() ? DecodeUtf8(std::string_view(text).substr(at), length) : 0;
}

} // namespace

EXmlForbiddenCharacter::EXmlForbiddenCharacter(std::vector<TStep> path, std::string attribute,
                                               std::string value, std::size_t at)
    : Exception(RefusalText(path, attribute, value, CharacterTextOf(CodePointAt(value, at)))),
      FPath(std::move(path)), FAttribute(std::move(attribute)), FValue(std::move(value)),
      FCodePoint(CodePointAt(FValue, at))
{
}

std::string EXmlForbiddenCharacter::CharacterText() const
{
    return CharacterTextOf(FCodePoint);
}

std::size_t FindForbiddenXmlCharacter(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // ASCII bytes are checked without decoding.
        if (c < 0x80) {
            if (Forbidden(c))
                return i;
            ++i;
            continue;
        }
        std::size_t length = 0;
        if (Forbidden(DecodeUtf8(std::string_view(text).substr(i), length)))
            return i;
        i += length;
    }
    return std::string::npos;
}

std::string ShownXmlValue(const std::string& value)
{
    constexpr std::size_t Most = 60;
    std::string shown;
    std::size_t count = 0;
    for (std::size_t i = 0; i < value.size(); ++count) {
        // At the 59th character with more than one still to come, the ellipsis takes the 60th
        // place: 100 characters show as 59 plus "…", while exactly 60 show in full. A refused
        // character counts as one, however long its code.
        if (count == Most - 1 && Utf8Length(std::string_view(value).substr(i)) > 1)
            return shown + "…";
        std::size_t length = 0;
        const char32_t cp = DecodeUtf8(std::string_view(value).substr(i), length);
        if (Forbidden(cp))
            shown += "[" + Code(cp) + "]";
        else
            shown.append(value, i, length);
        i += length;
    }
    return shown;
}
