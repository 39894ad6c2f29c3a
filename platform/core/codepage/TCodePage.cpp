/*
 * Converts text between UTF-8, UTF-16 and single-byte code pages and provides UTF-8 helpers for
 * validation, length, prefix and upper case. A single-byte code page works through tables that are
 * built once per code page by asking iconv to decode each of its 256 bytes. The tables serve
 * byte-by-byte decoding and, through a map from code point back to byte, encoding. The UTF-8
 * helpers share SequenceLength's rules for a well-formed sequence, but each treats a malformed
 * byte in its own way: as U+FFFD, as '?', copied unchanged, or counted as one character.
 */
#include "platform/core/codepage/TCodePage.h"

#include "platform/core/types/Exception.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// A value outside the switch falls back to CP1250.
const char* IconvName(TCodePage codePage)
{
    switch (codePage) {
    case TCodePage::CP852:
        return "CP852";
    case TCodePage::Windows1250:
        return "CP1250";
    case TCodePage::Windows1252:
        return "CP1252";
    case TCodePage::Latin1:
        return "ISO-8859-1";
    }
    return "CP1250";
}

struct TIconvCloser
{
    void operator()(void* cd) const noexcept { iconv_close(static_cast<iconv_t>(cd)); }
};
using TIconvPtr = std::unique_ptr<void, TIconvCloser>;

TIconvPtr OpenIconv(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1, not null; the message names both encodings.
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw Exception(std::string("Převod znaků ") + from + " -> " + to + " není k dispozici");
    return TIconvPtr(cd);
}

// Length of the UTF-8 sequence that starts at text[0], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text)
{
    // text must not be empty. Overlong forms, surrogates and code points above U+10FFFF are
    // rejected through the lead ranges and the second-byte limits below; e.g. ED A0 80, which
    // would be U+D800, gives 0.
    const unsigned char c = static_cast<unsigned char>(text[0]);
    std::size_t n;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    else
        return 0;
    if (text.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    const unsigned char c1 = static_cast<unsigned char>(text[1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 > 0x8F))
        return 0;
    return n;
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    // Example: U+00E9 becomes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    // A trailing odd byte is ignored.
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) {
        const auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    std::string out;
    out.reserve(units + units / 2);
    for (std::size_t i = 0; i < units; ++i) {
        char32_t cp = unit(i);
        // A high surrogate followed by a low one combines, e.g. D83D DE00 into U+1F600; a
        // surrogate without its partner becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& length)
{
    // text must not be empty. A malformed sequence gives U+FFFD with length 1, so the caller moves
    // on by one byte and never stalls.
    length = SequenceLength(text);
    if (length == 0) {
        length = 1;
        return 0xFFFD;
    }
    const auto c = static_cast<unsigned char>(text[0]);
    if (length == 1)
        return c;
    char32_t cp = c & (length == 2 ? 0x1F : (length == 3 ? 0x0F : 0x07));
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    return cp;
}

std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    auto put = [&](char32_t unit) {
        const auto hi = static_cast<char>(unit >> 8);
        const auto lo = static_cast<char>(unit & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    while (!utf8.empty()) {
        std::size_t length = 0;
        char32_t cp = DecodeUtf8(utf8, length);
        utf8.remove_prefix(length);
        // Example: U+1F600 minus 0x10000 is 0xF600, giving D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

// An empty text is valid.
bool IsValidUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t n = SequenceLength(bytes);
        if (n == 0)
            return false;
        bytes.remove_prefix(n);
    }
    return true;
}

std::size_t Utf8Length(std::string_view utf8)
{
    std::size_t count = 0;
    while (!utf8.empty()) {
        const std::size_t n = SequenceLength(utf8);
        // A malformed byte counts as one character, the same rule Utf8Left uses, so Utf8Left(s,
        // Utf8Length(s)) returns all of s.
        utf8.remove_prefix(n == 0 ? 1 : n);
        ++count;
    }
    return count;
}

std::string Utf8Left(std::string_view utf8, std::size_t count)
{
    std::size_t pos = 0;
    while (count > 0 && pos < utf8.size()) {
        const std::size_t n = SequenceLength(utf8.substr(pos));
        pos += n == 0 ? 1 : n;
        --count;
    }
    return std::string(utf8.substr(0, pos));
}

namespace {

// Maps one code point to one capital for ASCII, Latin-1, Latin Extended-A, basic Greek and
// Cyrillic; anything else, such as U+00DF whose capital takes two letters, is returned unchanged.
char32_t UpperCodePoint(char32_t cp)
{
    if (cp >= 'a' && cp <= 'z')
        return cp - 0x20;
    if (cp < 0xB5)
        return cp;
    if (cp == 0xB5)
        return 0x039C; // micro sign
    // U+00F7 is the division sign, which lies among the small letters of Latin-1.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))
        return cp - 0x20;
    if (cp == 0xFF)
        return 0x0178;
    // Latin Extended-A pairs each capital with the small letter after it; the pairs start on an even code
    // point, except between U+0139 and U+0148 and from U+0179 on, where they start on an odd one.
    if (cp >= 0x0100 && cp <= 0x017F) {
        if (cp == 0x0131)
            return 'I'; // dotless i
        if (cp == 0x017F)
            return 'S'; // long s
        if (cp == 0x0138 || cp == 0x0149)
            return cp; // kra and n preceded by apostrophe have no capital of their own
        const bool oddCapitals = (cp >= 0x0139 && cp <= 0x0148) || cp >= 0x0179;
        // Example: U+0159 is odd outside the odd-capital ranges, so it is small and gives U+0158;
        // U+013E is even inside them, so it is small and gives U+013D.
        const bool small = oddCapitals ? cp % 2 == 0 : cp % 2 == 1;
        return small && cp != 0x0178 ? cp - 1 : cp;
    }
    if (cp >= 0x03B1 && cp <= 0x03C9)
        return cp == 0x03C2 ? 0x03A3 : cp - 0x20; // final sigma is a sigma
    if (cp >= 0x0430 && cp <= 0x044F)
        return cp - 0x20;
    // U+0450..U+045F are small letters whose capitals sit at U+0400..U+040F.
    if (cp >= 0x0450 && cp <= 0x045F)
        return cp - 0x50;
    return cp;
}

} // namespace

// Malformed bytes are copied unchanged, one at a time. The byte length can change, e.g. U+0131 (2
// bytes) becomes 'I' (1 byte), so the reserve is only a hint.
std::string Utf8UpperCase(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t n = SequenceLength(utf8);
        if (n == 0) {
            out += utf8[0];
            utf8.remove_prefix(1);
            continue;
        }
        std::size_t length = 0;
        AppendUtf8(out, UpperCodePoint(DecodeUtf8(utf8, length)));
        utf8.remove_prefix(n);
    }
    return out;
}

namespace {

// Decoding and encoding tables of one code page, built once from iconv.
struct TCodePageTables
{
    // UTF-8 of each byte, or U+FFFD for a byte the code page lacks.
    std::string Decode[256];
    // Decode again, as at most four bytes and their count, for decoding a byte at a time.
    char Utf8[256][4] = {};
    unsigned char Utf8Length[256] = {};
    bool Undefined[256] = {};
    bool AnyUndefined = false;
    // Maps a code point back to its byte, for bytes 0x80 and up only; when two bytes decode alike,
    // the first is kept.
    std::unordered_map<char32_t, unsigned char> Encode;
};

// seq must be one well-formed sequence; the lead mask 0xFF >> (n+1) gives 0x1F, 0x0F and 0x07 for
// 2, 3 and 4 bytes.
char32_t DecodeCodePoint(std::string_view seq)
{
    const unsigned char c = static_cast<unsigned char>(seq[0]);
    if (seq.size() == 1)
        return c;
    char32_t cp = c & (0xFF >> (seq.size() + 1));
    for (std::size_t i = 1; i < seq.size(); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(seq[i]) & 0x3F);
    return cp;
}

const TCodePageTables& Tables(TCodePage codePage)
{
    // Built once per code page and kept for the process; a reader decoding many short texts finds them
    // again without the lock.
    static std::atomic<const TCodePageTables*> built[4];
    const auto index = static_cast<std::size_t>(codePage);
    // A code page whose value indexes the atomic array returns its published tables without
    // locking; any other value always takes the lock.
    if (index < std::size(built))
        if (const TCodePageTables* tables = built[index].load(std::memory_order_acquire))
            return *tables;
    static std::mutex mutex;
    static std::map<TCodePage, std::unique_ptr<TCodePageTables>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    // The map owns the tables for the process's lifetime; the atomic slots only point at them.
    auto& slot = cache[codePage];
    if (!slot) {
        auto tables = std::make_unique<TCodePageTables>();
        TIconvPtr cd = OpenIconv("UTF-8", IconvName(codePage));
        for (int b = 0; b < 256; ++b) {
            char in[1] = {static_cast<char>(b)};
            char result[8];
            char* inPtr = in;
            std::size_t inLeft = 1;
            char* outPtr = result;
            std::size_t outLeft = sizeof result;
            // Resets the conversion state so each byte is decoded on its own.
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
            // A failed conversion, or one that yields no output, marks the byte undefined.
            if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
                outPtr == result) {
                tables->Decode[b] = "\xEF\xBF\xBD";
                tables->Undefined[b] = tables->AnyUndefined = true;
                continue;
            }
            tables->Decode[b].assign(result, static_cast<std::size_t>(outPtr - result));
            // Bytes below 0x80 stay out of Encode because Utf8ToCodePage passes ASCII through
            // before any lookup.
            if (b >= 0x80)
                tables->Encode.emplace(DecodeCodePoint(tables->Decode[b]), static_cast<unsigned char>(b));
        }
        for (int b = 0; b < 256; ++b) {
            const std::string& utf8 = tables->Decode[b];
            // Copied into fixed 4-byte rows so AppendDecoded can copy a whole row and advance by
            // the real length.
            tables->Utf8Length[b] = static_cast<unsigned char>(std::min<std::size_t>(utf8.size(), 4));
            std::memcpy(tables->Utf8[b], utf8.data(), tables->Utf8Length[b]);
        }
        slot = std::move(tables);
    }
    // Published only after the tables are complete; the release pairs with the acquire load above.
    // A later locked call stores the same pointer again.
    if (index < std::size(built))
        built[index].store(slot.get(), std::memory_order_release);
    return *slot;
}

} // namespace

std::string Utf8ToCodePage(std::string_view utf8, TCodePage codePage)
{
    std::string out;
    out.reserve(utf8.size());
    const TCodePageTables* tables = nullptr;
    while (!utf8.empty()) {
        const unsigned char c = static_cast<unsigned char>(utf8[0]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            utf8.remove_prefix(1);
            continue;
        }
        const std::size_t n = SequenceLength(utf8);
        // A malformed byte becomes '?' and only that byte is skipped; a code point the code page
        // lacks also becomes '?'.
        if (n == 0) {
            out += '?';
            utf8.remove_prefix(1);
            continue;
        }
        // Tables are fetched at the first non-ASCII sequence, so all-ASCII text never opens iconv.
        if (!tables)
            tables = &Tables(codePage);
        const auto it = tables->Encode.find(DecodeCodePoint(utf8.substr(0, n)));
        out += it == tables->Encode.end() ? '?' : static_cast<char>(it->second);
        utf8.remove_prefix(n);
    }
    return out;
}

// Returns the index of the first byte the code page does not define, or npos; the scan is skipped
// when the code page defines all 256 bytes.
std::size_t FindUndefinedByte(std::string_view bytes, TCodePage codePage)
{
    const TCodePageTables& tables = Tables(codePage);
    if (tables.AnyUndefined)
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (tables.Undefined[static_cast<unsigned char>(bytes[i])])
                return i;
    return std::string_view::npos;
}

const char* CodePageName(TCodePage codePage)
{
    switch (codePage) {
    case TCodePage::CP852:
        return "852";
    case TCodePage::Windows1250:
        return "windows-1250";
    case TCodePage::Windows1252:
        return "windows-1252";
    case TCodePage::Latin1:
        return "ISO-8859-1";
    }
    return "windows-1250";
}

std::string CodePageToUtf8(std::string_view bytes, TCodePage codePage)
{
    std::string out;
    // The reserve allows a quarter extra for multi-byte characters; the string grows past it as
    // needed.
    out.reserve(bytes.size() + bytes.size() / 4);
    AppendCodePageToUtf8(out, bytes, codePage);
    return out;
}

namespace {
// Returns where it stopped at an undefined byte when told to, else npos.
template <bool StopAtUndefined, class TText>
std::size_t AppendDecoded(TText& out, std::string_view bytes, TCodePage codePage)
{
    const TCodePageTables* tables = nullptr;
    // Decoded into a small buffer and appended a buffer at a time: many short texts come through here.
    char buffer[512];
    std::size_t used = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Flushes while at least four bytes are still free, because each non-ASCII byte copies a
        // full 4-byte row even though used advances only by its real length.
        if (used > sizeof buffer - 4) {
            out.append(buffer, used);
            used = 0;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Bytes below 0x80 are copied without the tables and are never checked as undefined.
        if (b < 0x80) {
            buffer[used++] = bytes[i];
            continue;
        }
        if (!tables)
            tables = &Tables(codePage);
        // When stopping, the decoded prefix is appended and the undefined byte's index returned;
        // otherwise that byte decodes to U+FFFD.
        if (StopAtUndefined && tables->Undefined[b]) {
            out.append(buffer, used);
            return i;
        }
        std::memcpy(buffer + used, tables->Utf8[b], 4);
        used += tables->Utf8Length[b];
    }
    out.append(buffer, used);
    return std::string_view::npos;
}
} // namespace

void AppendCodePageToUtf8(std::string& out, std::string_view bytes, TCodePage codePage)
{
    AppendDecoded<false>(out, bytes, codePage);
}

// out needs append(const char*, size_t) as AppendDecoded uses it; the result is the index of the
// first undefined byte, or npos.
std::size_t AppendDefinedCodePageToUtf8(TLargeText& out, std::string_view bytes, TCodePage codePage)
{
    return AppendDecoded<true>(out, bytes, codePage);
}
