// Builds the VAT control statement of 10,000 rows over every section (the example statement's ten rows
// repeated, each with a document number of its own) from data sets in memory and serialises it; compares
// the time with libxml2 merely serialising the finished document in the same run. Prints the best and the
// median of several rounds.
#include "forms/tax/KHlaseni/DataKHlaseni.h"
#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Radku = 10000;
constexpr int Opakovani = 9;

double Sekundy(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> hodnoty)
{
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

} // namespace

int main()
{
    std::vector<testdph::THodnoty> radky;
    const auto priklad = testdph::PrikladRadkyKHl();
    for (int i = 0; radky.size() < Radku; ++i)
        for (auto radek : priklad) {
            if (auto doklad = radek.find("DokladKH"); doklad != radek.end()) {
                doklad->second += '-';
                doklad->second += std::to_string(i);
            }
            radky.push_back(std::move(radek));
        }
    const auto udFirmy = testdph::VytvorDataSet(testdph::PoleUdFirmy(), {testdph::PrikladUdFirmy()});
    const auto hlava = testdph::VytvorDataSet(testdph::PoleHlavaKHl(), {testdph::PrikladHlavaKHl()});
    const auto data = testdph::VytvorDataSet(testdph::PoleRadkyKHl(), radky);

    std::vector<double> generuj, serializace;
    std::string xml;
    for (int i = 0; i < Opakovani; ++i) {
        TGenerujKonHlaseni25 generator;
        generator.FDataSetUdFirmy = udFirmy.get();
        generator.FDataSetHlavaDPH = hlava.get();
        generator.FDataSetRadkyHlaseni = data.get();
        const auto start = std::chrono::steady_clock::now();
        generator.Generuj();
        xml = generator.Dokument().SaveToString();
        const auto built = std::chrono::steady_clock::now();
        const std::size_t znovu = generator.Dokument().SaveToString().size();
        const auto saved = std::chrono::steady_clock::now();
        if (znovu != xml.size())
            return 1;
        generuj.push_back(Sekundy(built - start));
        serializace.push_back(Sekundy(saved - built));
    }
    const double nejGeneruj = *std::min_element(generuj.begin(), generuj.end());
    const double nejSerializace = *std::min_element(serializace.begin(), serializace.end());
    std::printf("KHlaseni: %d rows, %zu bytes of XML\n", data->RecordCount(), xml.size());
    std::printf("build and serialise:                        %.4f s (best of %d), median %.4f s\n",
                nejGeneruj, Opakovani, Median(generuj));
    std::printf("libxml2 serialising the finished document:  %.4f s (baseline), median %.4f s\n",
                nejSerializace, Median(serializace));
    std::printf("ratio: %.2f, median %.2f (aim: at most 2)\n", nejGeneruj / nejSerializace,
                Median(generuj) / Median(serializace));
    return 0;
}
