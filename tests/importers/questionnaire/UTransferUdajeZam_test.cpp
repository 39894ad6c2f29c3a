/*
 * Checks that TTransferUdajeZam writes the employees' questionnaire answers as fixed 2496-byte
 * records of the legacy file, through the TExportDral writer. RozlozeniVety lists where each field
 * sits, and PrazdnaVeta and Vloz build the expected record from it. Udaje reads the answers as the
 * reader would, and Vystup opens the output as the program does. The written file, a 6-byte header
 * followed by one record per employee, is compared with those expectations byte for byte.
 */
#include "importers/questionnaire/UTransferUdajeZam.h"

#include "importers/questionnaire/QuestionnaireTestSupport.h"
#include "legacydb/UDeklaraceDralVety.h"
#include "legacydb/UDralSoubor.h"
#include "legacydb/UExportDral.h"
#include "platform/core/types/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The record's layout as the legacy application reads it: offset, width and type of each field.
struct TPoleVety
{
    int Offset;
    int Sirka;
    char Typ;
};
// Offsets start at 1 because byte 0 holds the record's flag, which PrazdnaVeta leaves 0. The last
// field, KodStatCiziSP at offset 2494 and 2 bytes wide, ends exactly at 2496, the record length.
const TPoleVety RozlozeniVety[] = {
    {1, 2, 'N'},      // CisPrac
    {3, 30, 'A'},     // Titul
    {33, 50, 'A'},    // Jmeno
    {83, 50, 'A'},    // Prijmeni
    {133, 50, 'A'},   // RodnePrijmeni
    {183, 100, 'A'},  // OstatniPrijmeni
    {283, 6, 'D'},    // DatumNarozeni
    {289, 1, 'A'},    // Pohlavi
    {290, 50, 'A'},   // MistoNarozeni
    {340, 2, 'A'},    // StatNarozeni
    {342, 10, 'A'},   // RodneCislo
    {352, 2, 'A'},    // StatniObcanstvi
    {354, 2, 'A'},    // TypPrukazu
    {356, 20, 'A'},   // CisloPrukazu
    {376, 50, 'A'},   // AdrUlice
    {426, 12, 'A'},   // AdrCP
    {438, 12, 'A'},   // AdrCO
    {450, 50, 'A'},   // AdrObec
    {500, 11, 'A'},   // AdrPSC
    {511, 50, 'A'},   // KonUlice
    {561, 12, 'A'},   // KonCP
    {573, 12, 'A'},   // KonCO
    {585, 50, 'A'},   // KonObec
    {635, 11, 'A'},   // KonPSC
    {646, 20, 'A'},   // Telefon
    {666, 50, 'A'},   // Email
    {716, 20, 'A'},   // Heslo
    {736, 20, 'A'},   // BankovniUcet
    {756, 1, 'A'},    // Vzdelani
    {757, 3, 'A'},    // ZdravotniPojistovna
    {760, 1, 'B'},    // Prohlaseni
    {761, 1, 'B'},    // ZakladniSleva
    {762, 1, 'B'},    // SlevaManzel
    {763, 1, 'B'},    // SlevaInvalida
    {764, 50, 'A'},   // Dite1Jmeno
    {814, 50, 'A'},   // Dite1Prijmeni
    {864, 6, 'D'},    // Dite1Narozeni
    {870, 10, 'A'},   // Dite1Rodne
    {880, 1, 'B'},    // Dite1Zvyhodneni
    {881, 1, 'B'},    // Dite1Studium
    {882, 1, 'B'},    // Dite1Manzel
    {883, 50, 'A'},   // Dite2Jmeno
    {933, 50, 'A'},   // Dite2Prijmeni
    {983, 6, 'D'},    // Dite2Narozeni
    {989, 10, 'A'},   // Dite2Rodne
    {999, 1, 'B'},    // Dite2Zvyhodneni
    {1000, 1, 'B'},   // Dite2Studium
    {1001, 1, 'B'},   // Dite2Manzel
    {1002, 50, 'A'},  // Dite3Jmeno
    {1052, 50, 'A'},  // Dite3Prijmeni
    {1102, 6, 'D'},   // Dite3Narozeni
    {1108, 10, 'A'},  // Dite3Rodne
    {1118, 1, 'B'},   // Dite3Zvyhodneni
    {1119, 1, 'B'},   // Dite3Studium
    {1120, 1, 'B'},   // Dite3Manzel
    {1121, 50, 'A'},  // Dite4Jmeno
    {1171, 50, 'A'},  // Dite4Prijmeni
    {1221, 6, 'D'},   // Dite4Narozeni
    {1227, 10, 'A'},  // Dite4Rodne
    {1237, 1, 'B'},   // Dite4Zvyhodneni
    {1238, 1, 'B'},   // Dite4Studium
    {1239, 1, 'B'},   // Dite4Manzel
    {1240, 50, 'A'},  // ManzelJmeno
    {1290, 50, 'A'},  // ManzelPrijmeni
    {1340, 6, 'D'},   // ManzelNarozeni
    {1346, 10, 'A'},  // ManzelRodne
    {1356, 1, 'B'},   // ManzelZvyhodneni
    {1357, 1, 'B'},   // ManzelJeSleva
    {1358, 1, 'B'},   // ManzelPrijmy
    {1359, 50, 'A'},  // JinaJmeno
    {1409, 50, 'A'},  // JinaPrijmeni
    {1459, 6, 'D'},   // JinaNarozeni
    {1465, 10, 'A'},  // JinaRodne
    {1475, 1, 'B'},   // VyzivujeDalsi
    {1476, 100, 'A'}, // PracovniPozice
    {1576, 3, 'N'},   // KodPracPozice
    {1579, 6, 'D'},   // NastupZamestnani
    {1585, 1, 'A'},   // PracovniDoba
    {1586, 255, 'A'}, // MistoPrace
    {1841, 3, 'N'},   // KodMistaPrace
    {1844, 1, 'B'},   // Vedouci
    {1845, 100, 'A'}, // SoubeznyPomer
    {1945, 50, 'A'},  // DruhVztahu
    {1995, 1, 'B'},   // JeExekuce
    {1996, 1, 'B'},   // PrukazZTPP
    {1997, 1, 'N'},   // Omezeni
    {1998, 6, 'D'},   // OmezeniOd
    {2004, 6, 'D'},   // OmezeniDo
    {2010, 1, 'B'},   // PotvrzeniInvalida
    {2011, 1, 'A'},   // KodDuchodu
    {2012, 6, 'D'},   // DuchodOd
    {2018, 6, 'D'},   // DuchodDo
    {2024, 1, 'B'},   // PredcasnyDuchod
    {2025, 1, 'B'},   // DuchodSnizenyVek
    {2026, 1, 'B'},   // PotvrzeniDuchod
    {2027, 20, 'A'},  // PasCislo
    {2047, 100, 'A'}, // PasOrgan
    {2147, 2, 'A'},   // PasStat
    {2149, 100, 'A'}, // PobytCRAdresa
    {2249, 2, 'A'},   // StatRezidence
    {2251, 20, 'A'},  // DanIdentifikator
    {2271, 1, 'A'},   // TypDanIdentifikace
    {2272, 1, 'A'},   // TypPracOpravneni
    {2273, 20, 'A'},  // CisloPracOpravneni
    {2293, 100, 'A'}, // CisloPojisteniZP
    {2393, 100, 'A'}, // CisloPojisteniSP
    {2493, 1, 'B'},   // CiziSocPojisteni
    {2494, 2, 'A'},   // KodStatCiziSP
};

// An empty record: flag 0, blanks in text fields, zeros elsewhere.
std::string PrazdnaVeta()
{
    // Starts with all zeros, which leaves the flag and every non-text field zero, then blanks each
    // text field across its width.
    std::string veta(2496, '\0');
    for (const auto& pole : RozlozeniVety) {
        if (pole.Typ == 'A')
            veta.replace(static_cast<std::size_t>(pole.Offset), static_cast<std::size_t>(pole.Sirka),
                         static_cast<std::size_t>(pole.Sirka), ' ');
    }
    return veta;
}

void Vloz(std::string& veta, int offset, const std::string& bytes)
{
    // Overwrites bytes.size() bytes at the offset. The record keeps its length as long as the
    // bytes fit inside it.
    veta.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
}

std::unique_ptr<TUdajeZamestnance> Udaje(int cisPrac, const std::string& json)
{
    // Reads the JSON into a questionnaire that the returned employee data owns.
    auto dotaznik = std::make_unique<TDotaznikJMHZ>();
    NactiDotaznikZJSON(*dotaznik, json);
    return std::make_unique<TUdajeZamestnance>(cisPrac, std::move(dotaznik));
}

// The writer the program uses: "Brasenol.000" indexed and emptied on opening, here in a test folder.
std::shared_ptr<IVystupTransfer> Vystup(const std::string& cesta)
{
    return std::make_shared<TExportDral<TDralExportUdajeZam>>(cesta, fsIndexAno, fsPrazdnyAno, false);
}

} // namespace

TEST(TDralExportUdajeZam, DeclaresTheLegacyLayoutOf2496Bytes)
{
    TDralExportUdajeZam veta;
    const TPropertyTable& properties = veta.Properties();
    // Expects one property per layout entry. Opening a Dral file from the declared stream then
    // reports the record's byte count.
    ASSERT_EQ(properties.size(), std::size(RozlozeniVety));
    TDeklaraceDralVety<TDralExportUdajeZam> deklarace;
    const auto stream = deklarace.CreateStreamDeklarace();
    TTempFolder slozka;
    TDralSoubor dral(slozka.File("Brasenol.000"), *stream, fsIndexAno, false);
    EXPECT_EQ(dral.GetDBVEta()->GetPocetBajtu(), 2496);
}

TEST(TTransferUdajeZam, WritesOneWholeRecordByteForByte)
{
    // The answers exercise conversion: a title longer than its 30 bytes, a first name with blanks
    // around it and a letter outside ASCII, and a date. They also include a slash and a space to
    // drop from birth number and postcode, Volba1 and On answers, numeric codes, and
    // Zamestnavatel, which has no field and must be left out.
    auto udaje = Udaje(12, R"({
        "Titul": "Ing. Mgr. et Mgr. Bc. Ph.D. MBA x",
        "Jmeno": " Žaneta ",
        "DatumNarozeni": "31.01.2024",
        "Pohlavi": "žena",
        "RodneCislo": "240131/1234",
        "BydlistePSC": "110 00",
        "Prohlaseni": "Volba1",
        "ZakladniSleva": "On",
        "KodPracPozice": "2411",
        "KodMistaPrace": "123456",
        "Omezeni2Stupen": "On",
        "Invalida1Stupen": "On",
        "PasCisloTyp": "P123",
        "CiziSocPojisteni": "Volba1",
        "KodStatCiziSP": "SK",
        "Zamestnavatel": "not in the record"})");
    TSeznamUdajeZam seznam;
    seznam.push_back(std::move(udaje));

    TTempFolder slozka;
    const std::string cesta = slozka.File("Brasenol.000");
    TTransferUdajeZam(seznam, Vystup(cesta)).Execute();

    std::string veta = PrazdnaVeta();
    // Employee 12 is written as the bytes 00 12 in the two-byte CisPrac field.
    Vloz(veta, 1, ZHex("00 12"));
    Vloz(veta, 3, "Ing. Mgr. et Mgr. Bc. Ph.D. MB"); // cut to the field's 30 characters
    Vloz(veta, 33, ZHex("A6 61 6E 65 74 61"));       // "Žaneta" in code page 852
    Vloz(veta, 283, ZHex("94 00 00 40 66 34"));      // 31 January 2024
    Vloz(veta, 289, ZHex("A6"));                     // "Ž"
    // The birth number loses its slash, and the postcode below loses its space.
    Vloz(veta, 342, "2401311234");
    Vloz(veta, 500, "11000");
    // Prohlaseni Volba1 and ZakladniSleva On both give 01.
    Vloz(veta, 760, ZHex("01 01"));
    Vloz(veta, 1576, ZHex("24 11 00"));
    Vloz(veta, 1841, ZHex("12 34 56"));
    // The test pins 0x30 in Omezeni for Omezeni2Stupen, 8 in KodDuchodu for Invalida1Stupen, and
    // the PasCisloTyp answer in PasCislo.
    Vloz(veta, 1997, ZHex("30"));
    Vloz(veta, 2011, "8");
    Vloz(veta, 2027, "P123");
    Vloz(veta, 2493, ZHex("01") + "SK");

    const std::string soubor = ReadFile(cesta);
    // One 6-byte header comes before the single record. The loop reports only the first differing
    // offset, to keep failures short.
    ASSERT_EQ(soubor.size(), 6u + 2496u);
    EXPECT_EQ(soubor.substr(0, 6), ZHex("FF FF FF FF C0 09"));
    const std::string zapsana = soubor.substr(6);
    for (std::size_t i = 0; i < veta.size(); ++i) {
        if (zapsana[i] != veta[i]) {
            ADD_FAILURE() << "first difference at record offset " << i;
            break;
        }
    }
}

TEST(TTransferUdajeZam, WritesRecordsInListOrderIntoAnEmptiedFile)
{
    TTempFolder slozka;
    const std::string cesta = slozka.File("Brasenol.000");
    // Stale content that the writer must discard, since the file is emptied on opening.
    WriteFile(cesta, std::string(100, 'x'));
    TSeznamUdajeZam seznam;
    for (int cisPrac : {30, 10, 20})
        seznam.push_back(Udaje(cisPrac, R"({"KodMistaPrace": "1"})"));
    TTransferUdajeZam(seznam, Vystup(cesta)).Execute();

    const std::string soubor = ReadFile(cesta);
    ASSERT_EQ(soubor.size(), 6u + 3u * 2496u);
    // The header written for three records differs from the one-record header in its first byte.
    EXPECT_EQ(soubor.substr(0, 6), ZHex("FD FF FF FF C0 09"));
    // Records keep the list's order 30, 10, 20 rather than being sorted. Each starts with a zero
    // flag, followed by the employee number in two bytes.
    const char* cisla[] = {"\x00\x30", "\x00\x10", "\x00\x20"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(soubor[6 + i * 2496], '\0');
        EXPECT_EQ(soubor.substr(6 + i * 2496 + 1, 2), std::string(cisla[i], 2));
    }
}

TEST(TTransferUdajeZam, NoEmployeeDataStillEmptiesTheFile)
{
    TTempFolder slozka;
    const std::string cesta = slozka.File("Brasenol.000");
    // A header and one record existed before. With no employees the file ends up with no bytes at
    // all, not even a header.
    WriteFile(cesta, ZHex("FF FF FF FF C0 09") + std::string(2496, ' '));
    TSeznamUdajeZam seznam;
    TTransferUdajeZam(seznam, Vystup(cesta)).Execute();
    EXPECT_EQ(ReadFile(cesta), "");
}
