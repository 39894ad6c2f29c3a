#include "platform/core/dataset/TCollation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct TWeight
{
    std::uint32_t Primary;
    std::uint8_t Secondary; // accent: 0 none, 1 acute, 2 caron or ring
    std::uint8_t Tertiary;  // 0 lower case, 1 upper case
};

char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > text.size())
        len = 1;
    char32_t cp = len == 1 ? c : c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += len;
    return cp;
}

// Primary weights: blanks and punctuation by code point, then digits, then the Czech alphabet
// a b c č d e f g h ch i j k l m n o p q r ř s š t u v w x y z ž, then every other character.
constexpr std::uint32_t LetterBase = 200;

std::uint32_t LetterWeight(char32_t lower)
{
    static const char32_t alphabet[] = {
        U'a', U'b', U'c', U'č', U'd', U'e', U'f', U'g', U'h', 0 /* ch */, U'i', U'j', U'k', U'l', U'm', U'n',
        U'o', U'p', U'q', U'r', U'ř', U's', U'š', U't', U'u', U'v',       U'w', U'x', U'y', U'z', U'ž'};
    for (std::uint32_t k = 0; k < sizeof alphabet / sizeof alphabet[0]; ++k)
        if (alphabet[k] == lower && lower != 0)
            return LetterBase + k;
    return 0;
}

constexpr std::uint32_t ChWeight = LetterBase + 9;

TWeight WeightOf(char32_t cp)
{
    // Accented letters that sort with their base letter.
    struct TAccent
    {
        char32_t Letter;
        char32_t Base;
        std::uint8_t Accent;
    };
    static const TAccent accents[] = {
        {U'á', U'a', 1}, {U'ď', U'd', 2}, {U'é', U'e', 1}, {U'ě', U'e', 2}, {U'í', U'i', 1}, {U'ň', U'n', 2},
        {U'ó', U'o', 1}, {U'ť', U't', 2}, {U'ú', U'u', 1}, {U'ů', U'u', 2}, {U'ý', U'y', 1}, {U'ä', U'a', 3},
        {U'ö', U'o', 3}, {U'ü', U'u', 3}, {U'ľ', U'l', 2}, {U'ĺ', U'l', 1}, {U'ŕ', U'r', 1}, {U'ô', U'o', 4}};
    TWeight w{0, 0, 0};
    char32_t lower = cp;
    if (cp >= U'A' && cp <= U'Z') {
        lower = cp + 32;
        w.Tertiary = 1;
    } else if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) ||
               (cp >= 0x100 && cp <= 0x17F && cp % 2 == 0 && cp != 0x138)) {
        // Latin-1 capitals sit 32 below their small letters; Latin Extended-A pairs capital, small.
        lower = cp >= 0x100 ? cp + 1 : cp + 32;
        w.Tertiary = 1;
    }
    // Latin Extended-A from 0x139 to 0x148 and from 0x179 to 0x17E pairs capital, small at odd code points.
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
        lower = cp % 2 == 1 ? cp + 1 : cp;
        w.Tertiary = cp % 2 == 1 ? 1 : 0;
    }
    for (const TAccent& a : accents)
        if (a.Letter == lower) {
            w.Secondary = a.Accent;
            lower = a.Base;
            break;
        }
    if (const std::uint32_t letter = LetterWeight(lower)) {
        w.Primary = letter;
    } else if (lower >= U'0' && lower <= U'9') {
        w.Primary = 100 + (lower - U'0');
    } else if (lower < 0x80) {
        w.Primary = 1 + lower; // blanks and punctuation before digits
        w.Tertiary = 0;
    } else {
        w.Primary = LetterBase + 100 + lower;
    }
    return w;
}

std::vector<TWeight> Weights(std::string_view text)
{
    std::vector<TWeight> weights;
    weights.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = NextCodePoint(text, i);
        TWeight w = WeightOf(cp);
        // "ch" is one letter, after "h".
        if ((cp == U'c' || cp == U'C') && i < text.size() && (text[i] == 'h' || text[i] == 'H')) {
            w.Primary = ChWeight;
            ++i;
        }
        weights.push_back(w);
    }
    return weights;
}

} // namespace

int CompareIndexText(std::string_view a, std::string_view b)
{
    const auto wa = Weights(a), wb = Weights(b);
    const std::size_t n = std::min(wa.size(), wb.size());
    for (std::size_t i = 0; i < n; ++i)
        if (wa[i].Primary != wb[i].Primary)
            return wa[i].Primary < wb[i].Primary ? -1 : 1;
    if (wa.size() != wb.size())
        return wa.size() < wb.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i)
        if (wa[i].Secondary != wb[i].Secondary)
            return wa[i].Secondary < wb[i].Secondary ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i)
        if (wa[i].Tertiary != wb[i].Tertiary)
            return wa[i].Tertiary < wb[i].Tertiary ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
