// The monthly premium statement through the main window, offscreen, beyond what every form's test checks.
#include "forms/social/HlasVO25/USpravaFormHlasVO25.h"

#include "forms/social/DataCSSZ.h"
#include "support/qt/TOknoFormulare.h"

#include <QPushButton>

#include <gtest/gtest.h>

// Two statement rows, a copy, then a save: the test expects the XML to take its period from the
// first row even when the copy has left the cursor elsewhere, and the copy to write a statement
// packet copy but no discounts copy.
TEST(USpravaFormHlasVO25, SaveAfterACopyOfTheDataStillWritesTheFirstStatementRow)
{
    TOknoFormulare svet;
    svet.FRegistr.Add("HlasVO25", &VytvorSpravu<TSpravaFormHlasVO25>);
    svet.InstalujPriklad("HlasVO25");
    // A statement of two rows: the copy leaves the cursor on the second one, for April.
    auto prehled = testcssz::OtevriPaket(svet.FProgram.File("HlasVO.cds"));
    // The first row's values are read field by field and appended as a new row, so the two rows
    // differ only in the month set below; the packet is then saved over the installed example
    // before the window opens it.
    std::vector<Variant> hodnoty;
    for (int i = 0; i < prehled->FieldCount(); ++i)
        hodnoty.push_back(prehled->Fields()[i]->AsVariant());
    prehled->Append();
    for (int i = 0; i < prehled->FieldCount(); ++i)
        prehled->Fields()[i]->SetAsVariant(hodnoty[i]);
    prehled->FieldByName("Mesic")->SetAsInteger(4);
    prehled->Post();
    prehled->SaveToFile(svet.FProgram.File("HlasVO.cds"));

    auto okno = svet.OknoZTextu(
        "[Start]\nParametr=HlasVO25\nHlasVO=./HlasVO.cds\nSlevySP=./SlevySP.cds\nEditovat=1\n");
    okno->btnKopie->click();
    const std::string soubor = svet.FProgram.File("ulozeny.xml");
    svet.FDialogs->QueueSave(soubor);
    okno->btnUlozit->click();
    ASSERT_TRUE(svet.FDialogs->Exceptions.empty()) << svet.FDialogs->Exceptions[0].Message;
    EXPECT_TRUE(std::filesystem::exists(svet.FProgram.File("KopieHlasVO.cds")));
    EXPECT_FALSE(std::filesystem::exists(svet.FProgram.File("KopieSlevySP.cds")));
    TXmlDocument dokument;
    dokument.LoadFromFile(soubor);
    // 3 is the first row's month; the second row's 4 here would mean the save followed the cursor.
    EXPECT_EQ(testcssz::Text(dokument.DocumentElement(), "prehled/obdobi/mesic"), "3");
}
