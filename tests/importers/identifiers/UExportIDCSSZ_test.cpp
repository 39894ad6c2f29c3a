/*
 * Checks the fixed-width layout that TDeklaraceDralVety builds for TDralExportIDCSSZ. The record
 * must be 165 bytes. An 80-character value written into each text field must start at the field's
 * offset and be cut to its width. The MalyRozsah flag must occupy a single byte.
 */
#include "importers/identifiers/UExportIDCSSZ.h"

#include "legacydb/UDeklaraceDralVety.h"
#include "legacydb/UDralSoubor.h"
#include "legacydb/USpravaDralAtributy.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(TDralExportIDCSSZ, DeclaresTheFieldsAtTheirOffsetsInA165ByteRecord)
{
    TTempFolder slozka;
    auto deklarace = TDeklaraceDralVety<TDralExportIDCSSZ>().CreateStreamDeklarace();
    TDralSoubor soubor(slozka.File("idcssz.000"), *deklarace, fsIndexNe, false);
    const std::shared_ptr<IDBVeta> veta = soubor.GetDBVEta();
    ASSERT_EQ(veta->GetPocetBajtu(), 165);

    struct Case
    {
        const char* udaj;
        int offset;
        int sirka;
    };
    const Case cases[] = {{"RodneCislo", 0, 10},     {"Prijmeni", 10, 25},      {"Jmeno", 35, 25},
                          {"VarSymbol", 60, 10},     {"VztahDo", 70, 10},       {"DruhCinnosti", 80, 2},
                          {"NazevCinnosti", 82, 50}, {"IDZamestnani", 133, 22}, {"OIC", 155, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.udaj);
        // Resets the buffer before each field, so any 'x' bytes come only from the field being
        // checked.
        veta->InicializaceVety();
        // 80 characters is more than the widest field (50), so the field fills completely and the
        // last 'x' marks its end. For example, Prijmeni gives 10 + 25 - 1 = 34.
        veta->SetAsString(c.udaj, std::string(80, 'x'));
        const std::string bajty(veta->GetBuffer(), 165);
        EXPECT_EQ(bajty.find('x'), static_cast<std::size_t>(c.offset));
        EXPECT_EQ(bajty.rfind('x'), static_cast<std::size_t>(c.offset + c.sirka - 1));
    }
    veta->InicializaceVety();
    veta->SetAsBoolean("MalyRozsah", true);
    // Byte 132 is the one-byte gap between NazevCinnosti (bytes 82 to 131) and IDZamestnani (from
    // 133).
    EXPECT_EQ(std::string(veta->GetBuffer(), 165).find('\x01'), 132u);
}
