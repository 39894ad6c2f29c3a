// The bundled examples are filings an authority would accept: every birth number in every data packet of
// examples/ passes the modulo-11 rule and holds a real day, and where its row has a birth date and a sex
// the number agrees with them (women count 50 onto the month). The programs make no such check; the
// examples must not teach a clerk wrong numbers.
#include "frame/UFunkce.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/AsciiText.h"
#include "platform/core/types/TDateTime.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What is wrong with the birth number, empty when nothing is.
std::string ChybaRodnehoCisla(const std::string& text)
{
    std::string cislice;
    for (char z : text)
        if (z != '/' && z != ' ')
            cislice += z;
    if (cislice.size() != 10 || cislice.find_first_not_of("0123456789") != std::string::npos)
        return "not ten digits";
    const long long prvnichDevet = std::stoll(cislice.substr(0, 9));
    const int kontrolni = cislice[9] - '0';
    // A remainder of 10 gives the check digit 0 (numbers issued up to 1985).
    if (prvnichDevet % 11 % 10 != kontrolni)
        return "fails the modulo-11 rule";
    const int mesic = std::stoi(cislice.substr(2, 2)) % 50 % 20;
    const int den = std::stoi(cislice.substr(4, 2));
    if (mesic < 1 || mesic > 12 || den < 1 || den > 31)
        return "holds no day";
    return "";
}

std::string RRMMDD(TDateTime datum, bool zena)
{
    int rok = 0, mesic = 0, den = 0;
    DecodeDate(datum, rok, mesic, den);
    const auto dve = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
    return dve(rok % 100) + dve(mesic + (zena ? 50 : 0)) + dve(den);
}

bool JeRodneCislo(const std::string& pole)
{
    const std::string nazev = LowerCaseAscii(pole);
    return (nazev == "rodne" || nazev.find("rodnecislo") != std::string::npos || nazev == "rodcislo");
}

const TField* NajdiPole(const TClientDataSet& data, std::initializer_list<const char*> nazvy)
{
    for (const char* nazev : nazvy)
        if (const TField* pole = data.FindField(nazev))
            return pole;
    return nullptr;
}

} // namespace

TEST(PrikladyRodnaCisla, EveryBirthNumberOfTheExamplesIsOneTheAuthorityIssues)
{
    int pocet = 0;
    for (const auto& polozka : std::filesystem::recursive_directory_iterator(KALVEX_SOURCE_DIR "/examples")) {
        const std::string pripona = LowerCaseAscii(polozka.path().extension().string());
        if (!polozka.is_regular_file() || pripona != ".cds")
            continue;
        SCOPED_TRACE(polozka.path().string());
        TClientDataSet data;
        data.LoadFromFile(polozka.path().string());
        const TField* narozeni = NajdiPole(data, {"Narozen", "DatumNarozeni", "DenNarozeni"});
        const TField* pohlavi = NajdiPole(data, {"Pohlavi"});
        for (data.First(); !data.Eof(); data.Next())
            for (const TField* pole : data.Fields()) {
                if (!JeRodneCislo(pole->FieldName()) || TFunkce::Trim(pole->AsString()).empty())
                    continue;
                SCOPED_TRACE(pole->FieldName() + " " + pole->AsString() + " in row " +
                             std::to_string(data.RecNo()));
                ++pocet;
                EXPECT_EQ(ChybaRodnehoCisla(pole->AsString()), "");
                if (narozeni && !narozeni->IsNull() && narozeni->AsDateTime() != 0 && pohlavi &&
                    !TFunkce::Trim(pohlavi->AsString()).empty()) {
                    const bool zena = UpperAscii(TFunkce::Trim(pohlavi->AsString())[0]) != 'M';
                    EXPECT_EQ(TFunkce::Trim(pole->AsString()).substr(0, 6),
                              RRMMDD(narozeni->AsDateTime(), zena));
                }
            }
    }
    // The examples of the registrations, statements and reports carry birth numbers.
    EXPECT_GE(pocet, 20);
}
