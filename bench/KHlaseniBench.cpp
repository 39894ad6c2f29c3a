// The VAT control statement of 10,000 rows over every section (the example statement's ten rows repeated,
// each with a document number of its own), built from data sets in memory and written to its file as the
// program does (through a temporary file, fsync and rename). The baseline, in the same run, is libxml2's
// xmlTextWriter writing the same elements and attributes, replayed from memory, into a file the same way.
// Prints the best and the median of several rounds.
#include "forms/tax/KHlaseni/DataKHlaseni.h"
#include "forms/tax/KHlaseni/UGenerujKonHlaseni25.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/xml/TXmlDocument.h"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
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

// One element of the written statement: its name, attributes and children, replayed by the baseline.
struct TElement
{
    std::string Nazev;
    std::vector<std::pair<std::string, std::string>> Atributy;
    std::vector<TElement> Deti;
};

TElement Nacti(TXmlNode uzel)
{
    TElement element{uzel.NodeName(), uzel.Attributes(), {}};
    for (const TXmlNode dite : uzel.ChildElements())
        element.Deti.push_back(Nacti(dite));
    return element;
}

void Prehraj(xmlTextWriterPtr w, const TElement& element)
{
    xmlTextWriterStartElement(w, BAD_CAST element.Nazev.c_str());
    for (const auto& [nazev, hodnota] : element.Atributy)
        xmlTextWriterWriteAttribute(w, BAD_CAST nazev.c_str(), BAD_CAST hodnota.c_str());
    for (const TElement& dite : element.Deti)
        Prehraj(w, dite);
    xmlTextWriterEndElement(w);
}

// xmlTextWriter, indented, writing the elements into the file through the same atomic write.
void ZapisXmlTextWriterem(const std::string& soubor, const TElement& koren)
{
    WriteFileAtomicallyThrough(soubor, [&koren](int fd) {
        xmlOutputBufferPtr vystup = xmlOutputBufferCreateFd(fd, nullptr);
        xmlTextWriterPtr w = xmlNewTextWriter(vystup);
        xmlTextWriterSetIndent(w, 1);
        xmlTextWriterSetIndentString(w, BAD_CAST "  ");
        xmlTextWriterStartDocument(w, "1.0", "utf-8", nullptr);
        Prehraj(w, koren);
        const bool ok = xmlTextWriterEndDocument(w) >= 0;
        xmlFreeTextWriter(w);
        return ok;
    });
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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

    const auto slozka = std::filesystem::temp_directory_path();
    const std::string soubor = (slozka / "bench_khlaseni.xml").string();
    const std::string souborZakladu = (slozka / "bench_khlaseni_xmlwriter.xml").string();
    std::vector<double> generuj, zaklad;
    TElement koren;
    for (int i = 0; i < Opakovani; ++i) {
        TGenerujKonHlaseni25 generator;
        generator.FDataSetUdFirmy = udFirmy.get();
        generator.FDataSetHlavaDPH = hlava.get();
        generator.FDataSetRadkyHlaseni = data.get();
        const auto start = std::chrono::steady_clock::now();
        generator.Generuj();
        generator.Uloz(soubor);
        const auto built = std::chrono::steady_clock::now();
        if (i == 0) {
            TXmlDocument zapsany;
            zapsany.LoadFromFile(soubor);
            koren = Nacti(zapsany.DocumentElement());
        }
        const auto replayStart = std::chrono::steady_clock::now();
        ZapisXmlTextWriterem(souborZakladu, koren);
        const auto replayed = std::chrono::steady_clock::now();
        generuj.push_back(Sekundy(built - start));
        zaklad.push_back(Sekundy(replayed - replayStart));
    }
    const auto bajtu = std::filesystem::file_size(soubor);
    const auto bajtuZakladu = std::filesystem::file_size(souborZakladu);
    std::filesystem::remove(soubor);
    std::filesystem::remove(souborZakladu);
    const double nejGeneruj = *std::min_element(generuj.begin(), generuj.end());
    const double nejZaklad = *std::min_element(zaklad.begin(), zaklad.end());
    std::printf("KHlaseni: %d rows, %ju bytes of XML (xmlTextWriter's: %ju)\n", data->RecordCount(),
                static_cast<std::uintmax_t>(bajtu), static_cast<std::uintmax_t>(bajtuZakladu));
    std::printf("build and write the file:                        %.4f s (best of %d), median %.4f s\n",
                nejGeneruj, Opakovani, Median(generuj));
    std::printf("baseline, xmlTextWriter replaying the elements:  %.4f s, median %.4f s\n", nejZaklad,
                Median(zaklad));
    std::printf(
        "ratio against xmlTextWriter replaying the same elements: %.2f, median %.2f (aim: at most 2)\n",
        nejGeneruj / nejZaklad, Median(generuj) / Median(zaklad));
    return 0;
}
