/*
 * Tests TdmData in two ways. The first is how it finds the employee list file: from the parameter
 * file given as argument, or as "SeznZam.000" in the current folder. The second is that a list
 * holding an employee number that is not a number makes SeznamDokumentu throw EConvertError.
 */
#include "importers/questionnaire/UdmData.h"

#include "platform/core/files/FileSystem.h"
#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

TEST(TdmData, ListNamedByTheParameterFileOrSeznZamInTheCurrentFolder)
{
    TTempFolder program;
    SetProgramFolder(program.Path());
    TTempFolder data;
    // The two parameter files spell section and key in different letter case, and both are read,
    // so the lookup ignores case. A bare file name resolves into the program folder, while an
    // absolute path is kept as it stands.
    WriteFile(data.File("holy.ini"), "[start]\nseznamzam=Seznam.000\n");
    WriteFile(data.File("cesta.ini"), "[Start]\nSeznamZam=" + data.File("s.000") + "\n");
    EXPECT_EQ(TdmData({}).SouborSeznamZam(), "SeznZam.000");
    EXPECT_EQ(TdmData({data.File("holy.ini")}).SouborSeznamZam(), program.File("Seznam.000"));
    EXPECT_EQ(TdmData({data.File("cesta.ini")}).SouborSeznamZam(), data.File("s.000"));
    // Resets the global program folder so later tests do not inherit this one.
    SetProgramFolder("");
}

TEST(TdmData, EmployeeNumberThatIsNotANumberFailsBeforeTheRun)
{
    TTempFolder data;
    TdmData dm({});
    // CisPrac is a string field here, unlike in the written lists elsewhere, so that "x1" can be
    // stored at all.
    dm.cdsSeznamZamestnancu.FieldDefs().Add("CisPrac", TFieldType::ftString, 4);
    dm.cdsSeznamZamestnancu.FieldDefs().Add("DotaznikPDF", TFieldType::ftString, 255);
    dm.cdsSeznamZamestnancu.CreateDataSet();
    for (const char* cislo : {"5", "x1"}) {
        dm.cdsSeznamZamestnancu.Append();
        dm.cdsSeznamZamestnancu.FieldByName("CisPrac")->SetAsString(cislo);
        dm.cdsSeznamZamestnancu.FieldByName("DotaznikPDF")->SetAsString("a.pdf");
        dm.cdsSeznamZamestnancu.Post();
    }
    EXPECT_THROW(dm.SeznamDokumentu(), EConvertError);
}
