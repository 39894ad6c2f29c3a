/*
 * Text, number and date helpers for form values: padding and trimming, conversions that write
 * zero, a zero date or false as an empty text or "N"/"0", a reordering of account characters, date
 * parsing with two- or four-digit years, and an eight-digit check-digit test. Padding, trimming of
 * a given character and the account reordering count UTF-8 code points rather than bytes.
 * Malformed or impossible dates give 0 instead of throwing, while over-long padding input and an
 * unknown sign throw Exception. The two free functions at the end forward to TFunkce.
 */
#include "frame/UFunkce.h"

#include "platform/core/codepage/TCodePage.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"

#include <vector>

namespace {

// The text split into its characters (code points), each kept as its UTF-8 bytes.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> result;
    // The lead byte alone sets the length; continuation bytes are not checked, and any byte below
    // 0xC0 counts as one character.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // A sequence cut short at the end of the text is shortened to the bytes that remain, so
        // the loop always ends.
        len = std::min(len, text.size() - i);
        result.push_back(text.substr(i, len));
        i += len;
    }
    return result;
}

std::string Utf8Char(char32_t c)
{
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::string Padded(const std::string& text, int width, const std::string& pad, bool left, const char* message)
{
    const std::size_t length = Utf8Length(text);
    // A negative width counts as zero, so any non-empty text then throws.
    const std::size_t target = width < 0 ? 0 : static_cast<std::size_t>(width);
    // The length is in code points: DoplnNulyZleva("42", 5) gives "00042", "ž" padded to 2 gets
    // one pad, and "123456" at width 5 throws.
    if (length > target)
        throw Exception(message);
    std::string padding;
    for (std::size_t i = length; i < target; ++i)
        padding += pad;
    return left ? padding + text : text + padding;
}

// Two decimal digits at the 0-based byte offset, or -1.
int TwoDigits(const std::string& text, std::size_t at)
{
    if (text.size() < at + 2)
        return -1;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

TDate DateOrZero(int year, int month, int day)
{
    TDateTime result = 0;
    // An impossible date such as 31 February gives 0, the same as unreadable text, so callers test
    // only for 0.
    return TryEncodeDate(year, month, day, result) ? result : 0;
}

} // namespace

std::string TFunkce::Trim(const std::string& Text)
{
    std::size_t begin = 0, end = Text.size();
    // Every byte up to the space (tabs, newlines, control characters) is trimmed; multi-byte
    // spaces are kept.
    while (begin < end && static_cast<unsigned char>(Text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(Text[end - 1]) <= ' ')
        --end;
    return Text.substr(begin, end - begin);
}

std::string TFunkce::TextDleCSSZ(const std::string& Text)
{
    // " 00123 " is trimmed to "00123" and then becomes "123"; "000" becomes an empty text.
    return OdmazPocNuly(Trim(Text));
}

std::string TFunkce::OdmazPocNuly(const std::string& Text)
{
    return LeftTrimZnak(U'0', Text);
}

std::string TFunkce::CeleCisloDleCSSZ(std::int64_t Cislo)
{
    // Zero gives an empty text, so a zero value leaves its field empty.
    return Cislo == 0 ? std::string() : std::to_string(Cislo);
}

std::string TFunkce::CisloDleCSSZ(double Cislo, const TFormatSettings& settings)
{
    return Cislo == 0 ? std::string() : FloatToStr(Cislo, settings);
}

std::string TFunkce::DatumToFormatCSSZ(TDate Datum)
{
    return Datum == 0 ? std::string() : FormatDateTime("yyyy-mm-dd", Datum);
}

std::string TFunkce::LogickaDleCSSZ(bool Hodnota)
{
    return Hodnota ? "A" : "N";
}

std::string TFunkce::LogickaDleCSSZCislo(bool Hodnota)
{
    return Hodnota ? "1" : "0";
}

std::string TFunkce::SlozObdobi(const std::string& MesicOd, const std::string& MesicDo)
{
    // Only the pair "00","00" means no period; any other pair is joined, for example "01 - 12".
    if (MesicOd == "00" && MesicDo == "00")
        return {};
    return MesicOd + " - " + MesicDo;
}

std::string TFunkce::DoplnNulyZleva(const std::string& SCislo, int PocetZnaku)
{
    return Padded(SCislo, PocetZnaku, "0", true, "Cislo je delsi nez je pozadovano");
}

std::string TFunkce::DoplnNulyZleva(int Cislo, int PocetZnaku)
{
    return DoplnNulyZleva(std::to_string(Cislo), PocetZnaku);
}

std::string TFunkce::DoplnNulyZprava(const std::string& SCislo, int PocetZnaku)
{
    return Padded(SCislo, PocetZnaku, "0", false, "Cislo je delsi nez je pozadovano");
}

std::string TFunkce::DoplnNulyZprava(int Cislo, int PocetZnaku)
{
    return DoplnNulyZprava(std::to_string(Cislo), PocetZnaku);
}

std::string TFunkce::DoplnMezeryZprava(const std::string& Text, int PocetZnaku)
{
    return Padded(Text, PocetZnaku, " ", false, "Text je delsi nez je pozadovano");
}

std::string TFunkce::LeftTrimZnak(char32_t Znak, const std::string& Text)
{
    const std::string znak = Utf8Char(Znak);
    std::size_t begin = 0;
    // Repeated copies of the whole encoded character are removed, never a part of one.
    while (begin < Text.size() && Text.compare(begin, znak.size(), znak) == 0)
        begin += znak.size();
    return Text.substr(begin);
}

std::string TFunkce::VymazMezery(const std::string& Text)
{
    std::string result = Trim(Text);
    if (result.find(' ') == std::string::npos)
        return result;
    std::erase(result, ' ');
    return result;
}

std::string TFunkce::TextDoMezery(const std::string& Test)
{
    const std::size_t blank = Test.find(' ');
    return blank == std::string::npos ? Test : Test.substr(0, blank);
}

std::string TFunkce::OdstranUvozovky(const std::string& Text)
{
    // Text that does not start with a quote is only trimmed.
    if (Text.empty() || Text[0] != '"')
        return Trim(Text);
    // The quoted part; a doubled quote inside stands for one; without a closing quote the rest is taken.
    std::string result;
    for (std::size_t i = 1; i < Text.size(); ++i) {
        if (Text[i] == '"') {
            // "\"a\"\"b\" c" gives a"b: the doubled quote becomes one, and the text after the
            // closing quote is dropped.
            if (i + 1 < Text.size() && Text[i + 1] == '"') {
                result += '"';
                ++i;
                continue;
            }
            break;
        }
        result += Text[i];
    }
    return Trim(result);
}

int TFunkce::TextNaZnamenko(const std::string& Text)
{
    if (!Text.empty()) {
        // A leading '0' counts as plus; an empty text or any other first character throws.
        if (Text[0] == '+' || Text[0] == '0')
            return 1;
        if (Text[0] == '-')
            return -1;
    }
    throw Exception("Chybne znamenko u castky");
}

std::string TFunkce::PrevodUctuZInterni(const std::string& InterniUcet)
{
    const std::vector<std::string> c = Characters(InterniUcet);
    // Positions count from 1; those beyond the end of a shorter text give nothing.
    const auto copy = [&](std::size_t from, std::size_t to) {
        std::string out;
        for (std::size_t p = from; p <= to && p <= c.size(); ++p)
            out += c[p - 1];
        return out;
    };
    // With "ABCDEFGHIJKLMNOP" the result is "KLMNOP"+"EFGHI"+"D"+"J"+"BC"+"A" =
    // "KLMNOPEFGHIDJBCA".
    return copy(11, 16) + copy(5, 9) + copy(4, 4) + copy(10, 10) + copy(2, 3) + copy(1, 1);
}

TDate TFunkce::DatumDDMMRR(const std::string& Text)
{
    return DatumDDMMRR(Text, YearOf(Today()));
}

TDate TFunkce::DatumDDMMRR(const std::string& Text, int AktualniRok)
{
    const int day = TwoDigits(Text, 0), month = TwoDigits(Text, 2), yy = TwoDigits(Text, 4);
    if (day < 0 || month < 0 || yy < 0)
        return 0;
    // The one year with these last two digits from 50 years back to 49 years ahead.
    const int first = AktualniRok - 50;
    // For 2025 the first year is 1975: yy 74 gives ((74-1975)%100+100)%100 = 99, so 2074, and yy
    // 75 gives 0, so 1975; the range is 1975 to 2074.
    const int year = first + ((yy - first) % 100 + 100) % 100;
    return DateOrZero(year, month, day);
}

TDate TFunkce::DatumDDMMRRRR(const std::string& Text)
{
    const int day = TwoDigits(Text, 0), month = TwoDigits(Text, 2);
    const int hi = TwoDigits(Text, 4), lo = TwoDigits(Text, 6);
    if (day < 0 || month < 0 || hi < 0 || lo < 0)
        return 0;
    // "31122024" gives 31 December 2024; text shorter than eight digits gives 0.
    return DateOrZero(hi * 100 + lo, month, day);
}

bool TFunkce::KontrolaICO(const std::string& ICO)
{
    if (ICO.size() != 8)
        return false;
    for (const char c : ICO)
        if (c < '0' || c > '9')
            return false;
    int sum = 0;
    // Weights 8 down to 2 apply to the first seven digits: for 25596641 the sum is 176.
    for (int i = 0; i < 7; ++i)
        sum += (8 - i) * (ICO[i] - '0');
    const int r = sum % 11;
    // 176 % 11 is 0, so the expected last digit is 1, which 25596641 has; a remainder of 1 expects
    // 0, otherwise 11 minus the remainder.
    const int expected = r == 0 ? 1 : r == 1 ? 0 : 11 - r;
    return ICO[7] - '0' == expected;
}

std::string TFunkce::AktualniAdresar()
{
    return ProgramFolder();
}

std::string TFunkce::KompletCesta(const std::string& Soubor)
{
    return ProgramFolder() + Soubor;
}

bool TFunkce::NullableToBoolean(const std::optional<bool>& Hodnota)
{
    // An empty optional gives false, 0 or an empty text in these converters.
    return Hodnota.value_or(false);
}

TDate TFunkce::NullableToDate(const std::optional<TDate>& Hodnota)
{
    return Hodnota.value_or(0);
}

TDateTime TFunkce::NullableToDateTime(const std::optional<TDateTime>& Hodnota)
{
    return Hodnota.value_or(0);
}

double TFunkce::NullableToDouble(const std::optional<double>& Hodnota)
{
    return Hodnota.value_or(0);
}

int TFunkce::NullableToInteger(const std::optional<int>& Hodnota)
{
    return Hodnota.value_or(0);
}

std::string TFunkce::NullableToString(const std::optional<std::string>& Hodnota)
{
    return Hodnota.value_or(std::string());
}

// Free forwarders that let code call these two helpers without the class name.
std::string OdmazPocNuly(const std::string& Text)
{
    return TFunkce::OdmazPocNuly(Text);
}

std::string DoplnNulyZleva(int Cislo, int PocetZnaku)
{
    return TFunkce::DoplnNulyZleva(Cislo, PocetZnaku);
}
