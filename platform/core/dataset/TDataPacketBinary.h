#pragma once
// TDataPacketBinary: what the binary packet's reader and writer share: the signature, the type codes and
// flags of a field's type word, and the conversions of its dates and times.
#include "platform/core/types/TDateTime.h"

#include <cstdint>
#include <string_view>

namespace DataPacketBinary {

inline constexpr unsigned char Signature[4] = {0x96, 0x19, 0xE0, 0xBD};
inline constexpr std::size_t HeaderSize = 24;
// Day number of 1899-12-30 (TDateTime 0) counted from 0001-01-01 = 1.
inline constexpr std::int64_t DayZero = 693594;
inline constexpr std::int64_t LastDay = 3652059; // 9999-12-31
inline constexpr double MsPerDay = 86400000.0;

inline constexpr std::uint16_t BaseMask = 0x003F;
inline constexpr std::uint16_t VaryingFlag = 0x0040;
inline constexpr std::uint16_t ArrayFlag = 0x0080;
inline constexpr std::uint16_t CompositeFlag = 0x0100;

// Base type codes of the type word.
inline constexpr int dsfldINT = 1;
inline constexpr int dsfldUINT = 2;
inline constexpr int dsfldBOOL = 3;
inline constexpr int dsfldFLOATIEEE = 4;
inline constexpr int dsfldBCD = 5;
inline constexpr int dsfldDATE = 6;
inline constexpr int dsfldTIME = 7;
inline constexpr int dsfldTIMESTAMP = 8;
inline constexpr int dsfldZSTRING = 9;
inline constexpr int dsfldUNICODE = 10;
inline constexpr int dsfldBYTES = 11;
inline constexpr int dsfldSQLTIMESTAMP = 17;
inline constexpr int dsfldFMTBCD = 18;

/// True when no byte is above 127: such a text is the same in every code page.
inline bool IsAscii(std::string_view bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

/// A day number (1 = 0001-01-01) and the milliseconds of that day as a TDateTime.
TDateTime DayToDateTime(std::int64_t day, double msOfDay);
/// A time stamp's milliseconds since 0001-01-01 minus one day, as a TDateTime.
TDateTime DateTimeOfMilliseconds(double value);
/// A TDateTime as a day number and the milliseconds of that day.
void DateTimeToDay(TDateTime value, std::int64_t& day, std::int64_t& ms);

} // namespace DataPacketBinary
