#pragma once
// TFunkce: turns stored values into the texts the authorities' forms expect, pads and trims texts, checks
// a company identification number and unwraps nullable values. Pure functions; no Qt.
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"

#include <cstdint>
#include <optional>
#include <string>

class TFunkce
{
public:
    // Texts and numbers as the social-security forms want them.
    static std::string TextDleCSSZ(const std::string& Text);
    static std::string OdmazPocNuly(const std::string& Text);
    static std::string CeleCisloDleCSSZ(std::int64_t Cislo);
    static std::string CisloDleCSSZ(double Cislo, const TFormatSettings& settings = FormatSettings());
    static std::string DatumToFormatCSSZ(TDate Datum);
    static std::string LogickaDleCSSZ(bool Hodnota);
    static std::string LogickaDleCSSZCislo(bool Hodnota);
    static std::string SlozObdobi(const std::string& MesicOd, const std::string& MesicDo);

    // Padding to a width in characters; a longer text raises Exception.
    static std::string DoplnNulyZleva(const std::string& SCislo, int PocetZnaku);
    static std::string DoplnNulyZleva(int Cislo, int PocetZnaku);
    static std::string DoplnNulyZprava(const std::string& SCislo, int PocetZnaku);
    static std::string DoplnNulyZprava(int Cislo, int PocetZnaku);
    static std::string DoplnMezeryZprava(const std::string& Text, int PocetZnaku);

    /// Spaces and control characters (code below 33) removed at both ends.
    static std::string Trim(const std::string& Text);
    static std::string LeftTrimZnak(char32_t Znak, const std::string& Text);
    static std::string VymazMezery(const std::string& Text);
    static std::string TextDoMezery(const std::string& Test);
    static std::string OdstranUvozovky(const std::string& Text);
    /// 1 for a text starting with "+" or "0", -1 for "-"; Exception otherwise (an empty text included).
    static int TextNaZnamenko(const std::string& Text);
    static std::string PrevodUctuZInterni(const std::string& InterniUcet);

    // Dates from fixed-position texts; an invalid date gives 0.
    static TDate DatumDDMMRR(const std::string& Text);
    /// As above with the year the two-digit year is placed around (tests fix it).
    static TDate DatumDDMMRR(const std::string& Text, int AktualniRok);
    static TDate DatumDDMMRRRR(const std::string& Text);

    static bool KontrolaICO(const std::string& ICO);

    static std::string AktualniAdresar();
    static std::string KompletCesta(const std::string& Soubor);

    static bool NullableToBoolean(const std::optional<bool>& Hodnota);
    static TDate NullableToDate(const std::optional<TDate>& Hodnota);
    static TDateTime NullableToDateTime(const std::optional<TDateTime>& Hodnota);
    static double NullableToDouble(const std::optional<double>& Hodnota);
    static int NullableToInteger(const std::optional<int>& Hodnota);
    static std::string NullableToString(const std::optional<std::string>& Hodnota);
};

std::string OdmazPocNuly(const std::string& Text);
std::string DoplnNulyZleva(int Cislo, int PocetZnaku);
