/*
 * Tests how TParametrINI reads the form type from the Parametr key of the Start section. Section
 * and key match in any letter case and the value keeps its case. A missing section, key or value
 * gives an empty type, and an unreadable file raises an exception that names its path.
 */
#include "frame/UParametrINI.h"

#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(TParametrINI, ReadsTheFormTypeAsWritten)
{
    struct Case
    {
        const char* ini;
        const char* typ;
    };
    // In the third case Parametr sits under another section and does not count. In the fifth, a
    // key that comes before any section header is ignored.
    const Case cases[] = {
        {"[Start]\nParametr=DPH\n", "DPH"},
        {"[start]\nPARAMETR=dph\n", "dph"},
        {"[Jine]\nParametr=DPH\n[Start]\nSouborXML=a.xml\n", ""},
        {"[Start]\nParametr=\n", ""},
        {"Parametr=DPH\n", ""},
    };
    TTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteFile(folder.File("param.ini"), c.ini);
        EXPECT_EQ(TParametrINI(folder.File("param.ini")).TypFormulare(), c.typ);
    }
}

TEST(TParametrINI, ReportsAParameterFileThatCannotBeReadWithItsPath)
{
    TTempFolder folder;
    const std::string path = folder.File("neni.ini");
    try {
        TParametrINI(path).TypFormulare();
        FAIL() << "a missing parameter file was taken as empty";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Soubor s parametry " + path + " nelze přečíst");
    }
}
