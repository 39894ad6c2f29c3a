// How a data row and a value are named in the clerk's messages: the row by its number and data file, a data
// set without rows as empty, a long value cut to its first characters.
#include "frame/UZaznamPuvodu.h"

#include "platform/core/dataset/TClientDataSet.h"
#include "support/TDataSetBuilder.h"

#include <gtest/gtest.h>

TEST(PopisRadku, NamesTheRowAndTheFileOrAnEmptyFileAsEmpty)
{
    TClientDataSet data;
    data.FieldDefs().Add("Doklad", TFieldType::ftString, 20);
    data.CreateDataSet();
    data.SetFileName("/data/RadkyKHl.cds");
    EXPECT_EQ(PopisRadku(data), "Prázdný soubor RadkyKHl.cds");
    PridejRadek(data, {{"Doklad", "A"}});
    PridejRadek(data, {{"Doklad", "B"}});
    data.SetRecNo(2);
    EXPECT_EQ(PopisRadku(data), "Řádek 2 souboru RadkyKHl.cds");
}

TEST(HodnotaVeZprave, KeepsSixtyCharactersAndCutsALongerValueToFiftyNineAndAnEllipsis)
{
    struct Case
    {
        std::string hodnota, vysledek;
    };
    const Case cases[] = {
        {"", ""},
        {std::string(60, 'x'), std::string(60, 'x')},
        {std::string(61, 'x'), std::string(59, 'x') + "…"},
        // Characters, not bytes: "č" is two bytes.
        {std::string(60, 'x') + "č", std::string(59, 'x') + "…"},
        {"č" + std::string(59, 'x'), "č" + std::string(59, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hodnota.size());
        EXPECT_EQ(HodnotaVeZprave(c.hodnota), c.vysledek);
    }
}
