#include "importers/identifiers/UTransferIDCSSZ.h"

#include "importers/identifiers/UImportCSV.h"
#include "platform/core/types/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the transfer hands to the output side.
class TZaznamVystupu : public IVystupTransfer
{
public:
    void Open() override { Kroky.push_back("Open"); }
    void Close() override { Kroky.push_back("Close"); }
    void ZapisVetu(TVetaTransfer& veta, int cisloVety) override
    {
        Kroky.push_back("ZapisVetu " + std::to_string(cisloVety));
        Vety.push_back(dynamic_cast<const TDralExportIDCSSZ&>(veta));
    }
    void SmazVetu(int) override { Kroky.push_back("SmazVetu"); }

    std::vector<std::string> Kroky;
    std::vector<TDralExportIDCSSZ> Vety;
};

std::shared_ptr<TImportCSV<TImportIDCSSZ>> Csv(const std::string& text)
{
    auto csv = std::make_shared<TImportCSV<TImportIDCSSZ>>("id.csv", 1, TEncoding::UTF8, ';');
    csv->OpenZBajtu(text);
    return csv;
}

// Open is already done: the transfer's own Open would read a file that is not there.
class TCsvZTextu : public IVstupTransfer
{
public:
    explicit TCsvZTextu(const std::string& text) : FCsv(Csv(text)) {}
    void Open() override {}
    void Close() override {}
    void First() override { FCsv->First(); }
    void Next() override { FCsv->Next(); }
    bool Eof() const override { return FCsv->Eof(); }
    int Count() const override { return FCsv->Count(); }
    int CisloAktVety() const override { return FCsv->CisloAktVety(); }
    std::unique_ptr<TVetaTransfer> Veta() override { return FCsv->Veta(); }

private:
    std::shared_ptr<TImportCSV<TImportIDCSSZ>> FCsv;
};

const char* const Hlavicka = "RC;Prijmeni;Jmeno;VS;Do;Druh;Nazev;Maly;ID;OIC\n";

} // namespace

TEST(TTransferIDCSSZ, WritesOneRecordPerLineInTheirOrderAfterReadingThemAll)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    TTransferIDCSSZ transfer(std::make_shared<TCsvZTextu>(std::string(Hlavicka) +
                                                          "1;Prvni;A;1;;1;x;A;id1;o1\n"
                                                          "2;Druhy;B;2;;1;x;N;id2;o2\n"
                                                          "3;Treti;C;3;;1;x;;id3;o3\n"
                                                          "\n"
                                                          "4;Za;Mezerou;4;;1;x;A;id4;o4\n"),
                             vystup);
    EXPECT_EQ(transfer.Execute(), 3);
    EXPECT_EQ(vystup->Kroky,
              (std::vector<std::string>{"Open", "ZapisVetu 0", "ZapisVetu 0", "ZapisVetu 0", "Close"}));
    ASSERT_EQ(vystup->Vety.size(), 3u);
    EXPECT_EQ(vystup->Vety[0].Prijmeni, "Prvni");
    EXPECT_EQ(vystup->Vety[1].Prijmeni, "Druhy");
    EXPECT_EQ(vystup->Vety[2].Prijmeni, "Treti");
    EXPECT_EQ(vystup->Vety[2].OIC, "o3");
}

TEST(TTransferIDCSSZ, MapsTheCellsOntoTheRecord)
{
    TImportIDCSSZ radek;
    radek.RodneCislo = "8001011234";
    radek.Prijmeni = " Nováková ";
    radek.Jmeno = "Jana";
    radek.VarSymbol = "12345";
    radek.VztahDo = "31.12.2025";
    radek.DruhCinnosti = "1";
    radek.NazevCinnosti = "Účetní";
    radek.MalyRozsah = "A";
    radek.IDZamestnani = "123456789012345678901";
    radek.OIC = "OIC";
    const auto veta = TTransferIDCSSZ::CreateVystupCSSZ(radek);
    EXPECT_EQ(veta->RodneCislo, "8001011234");
    EXPECT_EQ(veta->Prijmeni, " Nováková ");
    EXPECT_EQ(veta->Jmeno, "Jana");
    EXPECT_EQ(veta->VarSymbol, "12345");
    EXPECT_EQ(veta->VztahDo, "31.12.2025");
    EXPECT_EQ(veta->DruhCinnosti, "1");
    EXPECT_EQ(veta->NazevCinnosti, "Účetní");
    EXPECT_TRUE(veta->MalyRozsah);
    EXPECT_EQ(veta->IDZamestnani, "123456789012345678901");
    EXPECT_EQ(veta->OIC, "OIC");
}

TEST(TTransferIDCSSZ, TakesOnlyACapitalAAsSmallScope)
{
    struct Case
    {
        const char* bunka;
        bool malyRozsah;
    };
    const Case cases[] = {{"A", true}, {"a", false}, {"A ", false}, {" A", false}, {"N", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bunka);
        TImportIDCSSZ radek;
        radek.MalyRozsah = c.bunka;
        EXPECT_EQ(TTransferIDCSSZ::CreateVystupCSSZ(radek)->MalyRozsah, c.malyRozsah);
    }
}

TEST(TTransferIDCSSZ, LeavesTheOutputUnopenedWhenALineIsShort)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    TTransferIDCSSZ transfer(
        std::make_shared<TCsvZTextu>(std::string(Hlavicka) + "1;a;b;c;d;e;f;A;g;h\n1;2;3\n"), vystup);
    EXPECT_THROW(transfer.Execute(), Exception);
    EXPECT_TRUE(vystup->Kroky.empty());
}

TEST(TTransferIDCSSZ, LeavesTheOutputUnopenedWhenTheFileCannotBeRead)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    TTransferIDCSSZ transfer(
        std::make_shared<TImportCSV<TImportIDCSSZ>>("/nonexistent/id.csv", 1, TEncoding::UTF8, ';'), vystup);
    EXPECT_THROW(transfer.Execute(), Exception);
    EXPECT_TRUE(vystup->Kroky.empty());
}

TEST(TTransferIDCSSZ, OpensAndClosesTheOutputForAHeaderOnly)
{
    auto vystup = std::make_shared<TZaznamVystupu>();
    EXPECT_EQ(TTransferIDCSSZ(std::make_shared<TCsvZTextu>(Hlavicka), vystup).Execute(), 0);
    EXPECT_EQ(vystup->Kroky, (std::vector<std::string>{"Open", "Close"}));
}
