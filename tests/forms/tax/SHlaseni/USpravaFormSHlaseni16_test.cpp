// The EC sales list's manager frees its own data sets: the window, closed after it, frees each of them
// no second time (the ASan build sees a double free or a use after free), whether the set-up succeeded
// or stopped halfway.
#include "forms/tax/SHlaseni/USpravaFormSHlaseni16.h"

#include "support/qt/TOknoFormulare.h"

#include <gtest/gtest.h>

TEST(USpravaFormSHlaseni16, ClosingTheWindowFreesEachDataSetOnce)
{
    for (const char* radky : {"./RadkySHl.cds", "./Chybi.cds"}) {
        SCOPED_TRACE(radky);
        TOknoFormulare svet;
        svet.FRegistr.Add("SHlaseni", &VytvorSpravu<TSpravaFormSHlaseni>);
        svet.InstalujPriklad("SHlaseni");
        auto okno = svet.OknoZTextu(std::string("[Start]\nParametr=SHlaseni\nUdFirmy=./UdFirmy.cds\n"
                                                "HlavaDPH=./HlavaSHl.cds\nRadkySHl=") +
                                    radky + "\n");
        auto& sprava = TOknoFormulare::Sprava<TSpravaFormSHlaseni>(*okno);
        EXPECT_EQ(svet.FDialogs->Exceptions.size(), std::string(radky) == "./Chybi.cds" ? 1u : 0u);
        EXPECT_NE(sprava.XMLHlavaSHl(), nullptr);
        okno.reset();
    }
}
