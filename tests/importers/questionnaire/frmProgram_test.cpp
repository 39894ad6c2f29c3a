#include "importers/questionnaire/frmProgram.h"

#include "importers/questionnaire/UdmData.h"
#include "platform/core/files/FileSystem.h"
#include "support/TestFiles.h"
#include "support/qt/TFakeUserDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct TZamestnanecSeznamu
{
    int CisPrac;
    std::string PriJmeno;
    std::string DotaznikPDF;
};

// The employee list as the legacy application writes it: a binary data packet.
void ZapisSeznam(const std::string& cesta, const std::vector<TZamestnanecSeznamu>& zamestnanci)
{
    TClientDataSet cds;
    cds.FieldDefs().Add("CisPrac", TFieldType::ftInteger);
    cds.FieldDefs().Add("PriJmeno", TFieldType::ftString, 60);
    cds.FieldDefs().Add("DotaznikPDF", TFieldType::ftString, 255);
    cds.CreateDataSet();
    for (const auto& z : zamestnanci) {
        cds.Append();
        cds.FieldByName("CisPrac")->SetAsInteger(z.CisPrac);
        cds.FieldByName("PriJmeno")->SetAsString(z.PriJmeno);
        cds.FieldByName("DotaznikPDF")->SetAsString(z.DotaznikPDF);
        cds.Post();
    }
    cds.SaveToFile(cesta);
}

std::map<int, std::string> CestyZeSeznamu(const std::string& cesta)
{
    TClientDataSet cds;
    cds.LoadFromFile(cesta);
    std::map<int, std::string> cesty;
    for (cds.First(); !cds.Eof(); cds.Next())
        cesty[cds.FieldByName("CisPrac")->AsInteger()] = cds.FieldByName("DotaznikPDF")->AsString();
    return cesty;
}

std::string ZHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return bytes;
}

bool CekejNaZavreni(const QWidget& okno)
{
    QElapsedTimer cas;
    cas.start();
    while (okno.isVisible() && cas.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return !okno.isVisible();
}

// A program folder with the stand-in reader, the hand-off file of the legacy application (one record,
// neither flag set) and a parameter file naming the employee list.
class TInstalace
{
public:
    TInstalace()
    {
        std::filesystem::copy_file(KALVEX_PELMORIX_STAND_IN, Program.File("Pelmorix"));
        WriteFile(Program.File("paramwin.000"), ZHex("01 00 00 00 02 00 00 00"));
        WriteFile(Data.File("param.ini"), "[Start]\nSeznamZam=" + Data.File("seznam.cds") + "\n");
        SetProgramFolder(Program.Path());
    }
    ~TInstalace() { SetProgramFolder(""); }
    TInstalace(const TInstalace&) = delete;
    TInstalace& operator=(const TInstalace&) = delete;

    TTempFolder Program;
    TTempFolder Data;
};

} // namespace

TEST(TformImportDotaznikPDF, ImportsTheGoodQuestionnairesAndReportsTheRest)
{
    TInstalace instalace;
    TTempFolder& data = instalace.Data;
    const std::string divne = data.File("Příliš \"divný\" $(touch x); -a.pdf");
    WriteFile(data.File("dobry.pdf"), "JSON\n{\"Prijmeni\": \"Nováková\", \"KodMistaPrace\": \"582786\"}");
    WriteFile(data.File("ctecka-selze.pdf"), "EXIT 2\n");
    WriteFile(data.File("spatne-cislo.pdf"), "JSON\n{\"KodMistaPrace\": \"\"}");
    WriteFile(divne, "JSON\n{\"Prijmeni\": \"Svoboda\", \"KodMistaPrace\": \"1\"}");
    ZapisSeznam(data.File("seznam.cds"), {
                                             {40, "Dvořák, Tomáš", "   "},
                                             {12, "Nováková, Jana", data.File("dobry.pdf")},
                                             {31, "Černý, Jan", data.File("ctecka-selze.pdf")},
                                             {7, "Svoboda, Petr", ""},
                                             {25, "Malý, Karel", data.File("spatne-cislo.pdf")},
                                         });
    TInstalledDialogs dialogy;
    TdmData dm({data.File("param.ini")});
    dm.DataModuleCreate();
    TformImportDotaznikPDF okno(dm);
    okno.show();
    EXPECT_EQ(okno.windowTitle().toStdString(), "Import dotazníků PDF");

    // Sort by the employee number through the column title, then choose two files for Svoboda (7): only
    // the first is kept.
    okno.dbgSeznamZamestnancuTitleClick(0);
    okno.dbgSeznamZamestnancu->selectRow(0);
    EXPECT_EQ(okno.edCisPrac->text().toStdString(), "7");
    EXPECT_EQ(okno.edPriJmeno->text().toStdString(), "Svoboda, Petr");
    okno.dlgNactiPDF = [&](QWidget*) {
        return QStringList{QString::fromStdString(divne), QString::fromStdString(data.File("dobry.pdf"))};
    };
    okno.btnVyberPDF->click();
    EXPECT_EQ(okno.edSouborPDF->text().toStdString(), divne);

    okno.btnZpracujDotazniky->click();
    EXPECT_FALSE(okno.btnZpracujDotazniky->isEnabled());
    EXPECT_FALSE(okno.btnVyberPDF->isEnabled());
    ASSERT_TRUE(CekejNaZavreni(okno));

    ASSERT_EQ(dialogy->Messages.size(), 3u) << (dialogy->Messages.empty() ? "" : dialogy->Messages[0]);
    EXPECT_EQ(dialogy->Messages[0],
              "Dotazník zaměstnance 25 (" + data.File("spatne-cislo.pdf") + "): '' není platné celé číslo");
    EXPECT_EQ(dialogy->Messages[1], "Dotazník zaměstnance 31 (" + data.File("ctecka-selze.pdf") +
                                        "): Program Pelmorix skončil s kódem 2");
    EXPECT_EQ(dialogy->Messages[2], "Zpracování dotazníků skončeno");
    EXPECT_TRUE(dialogy->Exceptions.empty());

    // Records in the list's order at the time of the run: 7, then 12.
    const std::string brasenol = ReadFile(instalace.Program.File("Brasenol.000"));
    ASSERT_EQ(brasenol.size(), 6u + 2 * 2496u);
    EXPECT_EQ(brasenol.substr(0, 6), ZHex("FE FF FF FF C0 09"));
    EXPECT_EQ(brasenol.substr(6, 3), ZHex("00 00 07"));
    EXPECT_EQ(brasenol.substr(6 + 83, 7), "Svoboda");
    EXPECT_EQ(brasenol.substr(6 + 2496, 3), ZHex("00 00 12"));
    EXPECT_EQ(brasenol.substr(6 + 2496 + 1841, 3), ZHex("58 27 86"));

    EXPECT_EQ(CestyZeSeznamu(data.File("seznam.cds")),
              (std::map<int, std::string>{{40, "   "},
                                          {12, data.File("dobry.pdf")},
                                          {31, data.File("ctecka-selze.pdf")},
                                          {7, divne},
                                          {25, data.File("spatne-cislo.pdf")}}));
    EXPECT_EQ(ReadFile(instalace.Program.File("paramwin.000")), ZHex("01 00 00 00 02 00 01 01"));
    EXPECT_FALSE(FileExists(data.File("x")));
}

TEST(TformImportDotaznikPDF, ClosingWithoutRunHandsOffWithoutImport)
{
    TInstalace instalace;
    ZapisSeznam(instalace.Data.File("seznam.cds"), {{1, "Novák, Jan", ""}});
    TInstalledDialogs dialogy;
    TdmData dm({instalace.Data.File("param.ini")});
    dm.DataModuleCreate();
    TformImportDotaznikPDF okno(dm);
    okno.show();
    okno.close();
    ASSERT_TRUE(CekejNaZavreni(okno));
    EXPECT_EQ(ReadFile(instalace.Program.File("paramwin.000")), ZHex("01 00 00 00 02 00 01 00"));
    EXPECT_FALSE(FileExists(instalace.Program.File("Brasenol.000")));
    EXPECT_TRUE(dialogy->Messages.empty());
}
