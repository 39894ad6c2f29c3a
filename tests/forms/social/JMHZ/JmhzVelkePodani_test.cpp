// The filing the report benchmark builds must be one the authority accepts, or its figures measure a
// document no office could send.
#include "forms/social/JMHZ/UGenerujJMHZ.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "platform/core/xml/TXmlSchema.h"
#include "support/TJmhzDataSets.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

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
    NaplnVelkePodani(d, ZamestnancuPlnehoBaliku);
    const std::string xml = Podani(d);

    std::size_t formularu = 0;
    for (std::size_t at = xml.find("<n1:formularOsoby>"); at != std::string::npos;
         at = xml.find("<n1:formularOsoby>", at + 1))
        ++formularu;
    EXPECT_EQ(formularu, static_cast<std::size_t>(MaxFormularuOsob));
    const TXmlSchema schema(xsd, NamespaceCSSZ(CestaNamespaceJMHZ));
    const auto chyba = schema.Validate(xml);
    EXPECT_FALSE(chyba.has_value()) << "line " << chyba->Line << ": " << chyba->Reason;

    // One person form more than a package holds is refused: the limit counted above is the schema's.
    d.PridejMzdu(ZamestnancuPlnehoBaliku + 1, 0, "1");
    const auto presah = schema.Validate(Podani(d));
    ASSERT_TRUE(presah.has_value());
    EXPECT_NE(presah->Reason.find("formular"), std::string::npos) << presah->Reason;
}
