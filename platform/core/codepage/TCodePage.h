#pragma once
// Conversions between UTF-8 and the 8-bit code pages of the legacy side (852 for data files,
// windows-1250 for declarations and old INI files).
#include "platform/core/memory/LargeMemory.h"

#include <string>
#include <string_view>

enum class TCodePage
{
    CP852,
    Windows1250,
    Windows1252,
    Latin1,
};

/// Encodes UTF-8 text; a character the code page lacks, or a malformed UTF-8 byte, becomes '?'.
std::string Utf8ToCodePage(std::string_view utf8, TCodePage codePage);
/// Decodes 8-bit text; a byte the code page leaves undefined becomes U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, TCodePage codePage);
/// The offset of the first byte the code page leaves undefined (0x81 in windows-1250), npos when none: a
/// reader that must not let such a byte become U+FFFD unseen refuses it.
std::size_t FindUndefinedByte(std::string_view bytes, TCodePage codePage);
/// The code page as a message names it: "windows-1250", "852".
const char* CodePageName(TCodePage codePage);
/// CodePageToUtf8 appending to out: a reader filling one buffer with many texts.
void AppendCodePageToUtf8(std::string& out, std::string_view bytes, TCodePage codePage);
/// The same into a packet's text arena, stopping at the first byte the code page leaves undefined: its
/// offset, npos when every byte was decoded. One pass, since every non-ASCII text of every row comes through
/// here.
std::size_t AppendDefinedCodePageToUtf8(TLargeText& out, std::string_view bytes, TCodePage codePage);
/// Appends the code point's UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t codePoint);
/// Decodes UTF-16 text of the given byte order; a lone surrogate becomes U+FFFD, an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
/// Encodes UTF-8 text as UTF-16 of the given byte order; a malformed sequence becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);
/// The code point of the UTF-8 sequence that starts non-empty text, and its length in bytes; a malformed,
/// overlong or surrogate sequence is U+FFFD of length 1.
char32_t DecodeUtf8(std::string_view text, std::size_t& length);
/// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
/// Number of code points in UTF-8 text (a malformed byte counts as one).
std::size_t Utf8Length(std::string_view utf8);
/// The first count code points of UTF-8 text.
std::string Utf8Left(std::string_view utf8, std::size_t count);
/// UTF-8 text with its letters in upper case, one letter for one (simple case mapping: "č" -> "Č", "ß"
/// stays): Latin-1, Latin Extended-A, basic Greek and Cyrillic; other characters and malformed bytes stay.
std::string Utf8UpperCase(std::string_view utf8);

// Text in code page 852, the legacy application's character set. A distinct type so that UTF-8 and
// legacy bytes are never mixed up.
class TLatin2String
{
public:
    TLatin2String() = default;
    static TLatin2String FromBytes(std::string bytes)
    {
        TLatin2String s;
        s.FBytes = std::move(bytes);
        return s;
    }
    static TLatin2String FromUtf8(std::string_view utf8)
    {
        return FromBytes(Utf8ToCodePage(utf8, TCodePage::CP852));
    }
    const std::string& Bytes() const { return FBytes; }
    std::string ToUtf8() const { return CodePageToUtf8(FBytes, TCodePage::CP852); }
    bool operator==(const TLatin2String&) const = default;

private:
    std::string FBytes;
};
