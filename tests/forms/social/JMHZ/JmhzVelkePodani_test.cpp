// The filing the report benchmark builds must be one the authority accepts, or its figures measure a
// document no office could send.
#include "forms/social/JMHZ/UGenerujJMHZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "platform/core/types/Exception.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/TJmhzDataSets.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Builds the package with a fixed filling day; a refusal from Generuj leaves as an exception and
// fails the test.
std::string Podani(TJmhzDataSets& d)
{
    TGenerujJMHZ generator([] { return EncodeDate(2026, 4, 8); });
    generator.SetDataSetMzda(&d.Mzdy);
    generator.SetDataSetDeti(&d.Deti);
    generator.SetDataSetSlevaSP(&d.SlevySP);
    generator.SetDataSetSouhrn(&d.Souhrn);
    generator.Generuj();
    return generator.XMLDoc().SaveToString();
}

} // namespace

TEST(JmhzVelkePodani, FullPackageIsValidAgainstTheAuthoritySchema)
{
    const std::string xsd = Schema("jmhzPodani.xsd");
    TJmhzDataSets d;
    // A full package of employees, whose person forms must reach exactly the schema's limit.
    NaplnVelkePodani(d, ZamestnancuPlnehoBaliku);
    const std::string xml = Podani(d);

    // Counts the opening tags of person forms, each search starting one past the last hit.
    std::size_t formularu = 0;
    for (std::size_t at = xml.find("<n1:formularOsoby>"); at != std::string::npos;
         at = xml.find("<n1:formularOsoby>", at + 1))
        ++formularu;
    EXPECT_EQ(formularu, static_cast<std::size_t>(MaxFormularuOsob));
    const TXmlSchema schema(xsd, NamespaceCSSZ(CestaNamespaceJMHZ));
    const auto chyba = schema.Validate(xml);
    EXPECT_FALSE(chyba.has_value()) << "line " << chyba->Line << ": " << chyba->Reason;

    // One person form more than a package holds is refused by the schema: the limit counted above is its.
    const std::size_t posledni = xml.rfind("<n1:formularOsoby>");
    const std::size_t konec =
        xml.find("</n1:formularOsoby>", posledni) + std::string("</n1:formularOsoby>").size();
    // The last person form, from its opening tag through its closing tag, is copied in right after
    // itself, so the document holds one form over the limit and nothing else changes.
    std::string navic = xml;
    navic.insert(konec, xml.substr(posledni, konec - posledni));
    const auto presah = schema.Validate(navic);
    ASSERT_TRUE(presah.has_value());
    EXPECT_NE(presah->Reason.find("formular"), std::string::npos) << presah->Reason;
}

TEST(JmhzVelkePodani, MorePersonFormsThanOnePackageHoldsAreRefusedBeforeAnythingIsBuilt)
{
    TJmhzDataSets d;
    NaplnVelkePodani(d, ZamestnancuPlnehoBaliku);
    // One more main payroll row than a full package holds; the generator must refuse before
    // building, naming both the count and the limit.
    d.PridejMzdu(ZamestnancuPlnehoBaliku + 1, 0, "1");
    TGenerujJMHZ generator([] { return EncodeDate(2026, 4, 8); });
    generator.SetDataSetMzda(&d.Mzdy);
    generator.SetDataSetDeti(&d.Deti);
    generator.SetDataSetSlevaSP(&d.SlevySP);
    generator.SetDataSetSouhrn(&d.Souhrn);
    try {
        generator.Generuj();
        FAIL() << "a package of 1501 person forms was built";
    } catch (const Exception& e) {
        const std::string zprava = e.what();
        EXPECT_NE(zprava.find("1501"), std::string::npos) << zprava;
        EXPECT_NE(zprava.find("1500"), std::string::npos) << zprava;
    }
    // The generator's per-package limit must be the same number the schema was just shown to
    // enforce.
    EXPECT_EQ(MaxFormularuOsobVBaliku, MaxFormularuOsob);
}
