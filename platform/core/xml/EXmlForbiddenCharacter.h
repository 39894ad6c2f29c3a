#pragma once
// EXmlForbiddenCharacter: a value the XML writers refuse rather than change. XML 1.0 cannot carry a control
// character other than tab, line feed and carriage return, nor U+FFFE and U+FFFF; the other control
// characters (DEL and U+0080-U+009F) it could, but no clerk means them. Dropping one changed a filed value
// without a word ("81\x0B234567" went out as "81234567").
#include "platform/core/types/Exception.h"

#include <string>
#include <vector>

class EXmlForbiddenCharacter : public Exception
{
public:
    /// One element on the way from the root to the value: its local name, its place (from 0) among the
    /// elements of that name written so far, and how many those are. A caller that recorded what filled each
    /// element finds the data row and field by it.
    struct TStep
    {
        std::string Element;
        int Place = 0;
        int Count = 0;
    };

    /// value holds the forbidden character at offset at; attribute is empty for an element's text.
    EXmlForbiddenCharacter(std::vector<TStep> path, std::string attribute, std::string value, std::size_t at);

    const std::vector<TStep>& Path() const { return FPath; }
    const std::string& Attribute() const { return FAttribute; }
    const std::string& Value() const { return FValue; }
    char32_t CodePoint() const { return FCodePoint; }
    /// "řídicí znak 0x0B", "znak U+FFFF".
    std::string CharacterText() const;
    const char* ClassName() const noexcept override { return "EXmlForbiddenCharacter"; }

private:
    std::vector<TStep> FPath;
    std::string FAttribute;
    std::string FValue;
    char32_t FCodePoint = 0;
};

/// The offset of the first character of the UTF-8 text an XML writer refuses; npos when there is none.
/// A malformed byte is not refused here (the writers make it U+FFFD).
std::size_t FindForbiddenXmlCharacter(const std::string& text);
/// The value as a message shows it: each refused character as its code in brackets ("81[0x0B]234567"), cut
/// to its first 60 characters.
std::string ShownXmlValue(const std::string& value);
