// The monthly employer report through the built Kalvex26, as the legacy application starts it: the program in
// a program folder of its own beside the authority's schema, the example's files in the current folder and
// the hand-off file waiting. The run mails the report (the save a scripted run makes without a dialog) and
// ends by closing the window.
#include "ProgramRun.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "frame/UValidaceXML.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "support/TFakeMailClient.h"
#include "support/TestFiles.h"
#include "support/ZipArchive.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;

struct TPrikladJMHZ
{
    const char* Ini;
    const char* Priloha; // the attachment's name in the program folder
};

void PrintTo(const TPrikladJMHZ& priklad, std::ostream* os)
{
    *os << priklad.Ini;
}

struct TRadek
{
    int CisPrac;
    std::string TypPodani;
    std::string Guid;
};

std::vector<TRadek> Radky(const std::string& soubor)
{
    TClientDataSet dataSet;
    dataSet.LoadFromFile(soubor);
    std::vector<TRadek> radky;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        radky.push_back({dataSet.FindField("CisPrac") ? dataSet.FieldByName("CisPrac")->AsInteger() : 0,
                         dataSet.FieldByName("TypPodani")->AsString(),
                         dataSet.FieldByName("Guid")->AsString()});
    return radky;
}

bool JeNovyIdentifikator(const std::string& guid)
{
    static const std::regex tvar("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    return std::regex_match(guid, tvar);
}

// The one entry of an archive as (name, bytes); empty when the archive does not hold exactly one.
std::pair<std::string, std::string> JedinyZaznam(const std::string& archivZip)
{
    const auto zaznamy = ReadZipFile(archivZip);
    if (zaznamy.size() != 1)
        return {};
    return {zaznamy[0].Name, zaznamy[0].Bytes};
}

std::int32_t Int32(const std::string& bajty, std::size_t pozice)
{
    std::uint32_t hodnota = 0;
    for (int i = 3; i >= 0; --i)
        hodnota = (hodnota << 8) | static_cast<unsigned char>(bajty[pozice + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(hodnota);
}

// Four decimal digits packed two to a byte.
int Bcd(const std::string& bajty, std::size_t pozice)
{
    int cislo = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto b = static_cast<unsigned char>(bajty[pozice + i]);
        cislo = cislo * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return cislo;
}

class JMHZProgram : public ::testing::TestWithParam<TPrikladJMHZ>
{
protected:
    void SetUp() override
    {
        // /proc/self/exe names the copy, so the copy's folder is its program folder.
        fs::copy_file(Program.toStdString(), FProgram.File("Kalvex26"));
        CopySchemas(FProgram.Path());
        for (const auto& soubor : fs::directory_iterator(KALVEX_SOURCE_DIR "/examples/JMHZ"))
            fs::copy_file(soubor.path(), FData.File(soubor.path().filename().string()));
    }

    TTempFolder FProgram;
    TTempFolder FData;
};

} // namespace

TEST_P(JMHZProgram, MailsTheExampleMonthHandsOffAndKeepsTheNewIdentifiers)
{
    const TPrikladJMHZ priklad = GetParam();
    const std::vector<TRadek> mzdyPred = Radky(FData.File("HlMzda.cds"));
    const std::string guidPred = Radky(FData.File("HlSouhrn.cds")).at(0).Guid;
    ASSERT_GE(mzdyPred.size(), 3u);

    TFakeMailClient posta;
    const TRun run = RunProgram(QString::fromStdString(FProgram.File("Kalvex26")),
                                {QString::fromStdString(FData.File(priklad.Ini))}, "offscreen",
                                {{"KALVEX26_SCREENSHOT", QString::fromStdString(FData.File("okno.png"))},
                                 {"KALVEX26_CLICK", "btnEMail"}},
                                FData.Path());
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr;
    // No message box on the way: no error, and the document passed the schema.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(FData.File("okno-dialog1.png"))));

    const auto volani = posta.WaitForCall();
    ASSERT_TRUE(volani.has_value());
    const std::string priloha = volani->back();
    EXPECT_TRUE(posta.IsAttachment(priloha, priklad.Priloha)) << priloha;
    EXPECT_EQ(*volani,
              (std::vector<std::string>{"--subject", "Hlášení JMHZ", "--body",
                                        "V příloze posílám hlášení JMHZ pro ČSSZ v elektronické podobě",
                                        "--attach", priloha}));
    std::string xml = ReadFile(priloha);
    if (std::string(priklad.Priloha) == "JMHZ.zip") {
        const auto [jmeno, bajty] = JedinyZaznam(priloha);
        EXPECT_EQ(jmeno, "JMHZ.xml");
        xml = bajty;
        WriteFile(FData.File("JMHZ.xml"), xml);
        std::string chyba;
        EXPECT_TRUE(ZvalidujXML(FData.File("JMHZ.xml"), FProgram.File("jmhzPodani.xsd"),
                                NamespaceCSSZ("/JMHZ/podani/1.0"), chyba))
            << chyba;
    }

    // The window closed: finished, with a save made.
    EXPECT_EQ(ReadFile(FData.File("paramwin.000")), std::string("\x01\0\0\0\x02\0\x01\x01", 8));

    // A regular submission: the summary and every regular row carry new identifiers, in the packets too.
    const std::string guidHlaseni = Radky(FData.File("HlSouhrn.cds")).at(0).Guid;
    EXPECT_TRUE(JeNovyIdentifikator(guidHlaseni)) << guidHlaseni;
    EXPECT_NE(guidHlaseni, guidPred);
    EXPECT_NE(xml.find(">" + guidHlaseni + "<"), std::string::npos);
    const std::vector<TRadek> mzdy = Radky(FData.File("HlMzda.cds"));
    ASSERT_EQ(mzdy.size(), mzdyPred.size());
    for (std::size_t i = 0; i < mzdy.size(); ++i) {
        SCOPED_TRACE(mzdy[i].CisPrac);
        if (mzdyPred[i].TypPodani == "R") {
            EXPECT_TRUE(JeNovyIdentifikator(mzdy[i].Guid)) << mzdy[i].Guid;
            EXPECT_NE(mzdy[i].Guid, mzdyPred[i].Guid);
            EXPECT_NE(xml.find(">" + mzdy[i].Guid + "<"), std::string::npos);
        } else {
            EXPECT_EQ(mzdy[i].Guid, mzdyPred[i].Guid);
        }
    }

    // The identifier list: the report, then every payroll row, as the legacy application reads it.
    const std::string seznam = ReadFile(FData.File("SeznamGuid.000"));
    ASSERT_EQ(seznam.size(), 6 + 39 * (mzdy.size() + 1));
    EXPECT_EQ(Int32(seznam, 0), -static_cast<std::int32_t>(mzdy.size() + 1));
    EXPECT_EQ(seznam.substr(4, 2), std::string("\x27\0", 2));
    for (std::size_t i = 0; i <= mzdy.size(); ++i) {
        const std::size_t zaznam = 6 + 39 * i;
        EXPECT_EQ(seznam[zaznam], '\0');
        EXPECT_EQ(Bcd(seznam, zaznam + 1), i == 0 ? 0 : mzdy[i - 1].CisPrac);
        EXPECT_EQ(seznam.substr(zaznam + 3, 36), i == 0 ? guidHlaseni : mzdy[i - 1].Guid);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, JMHZProgram,
                         ::testing::Values(TPrikladJMHZ{"JMHZ-XML.ini", "JMHZ.xml"},
                                           TPrikladJMHZ{"JMHZ-ZIP.ini", "JMHZ.zip"}),
                         [](const auto& info) { return std::string(info.param.Priloha).substr(5); });
