/*
 * Converts between TDateTime values and the binary packet's day numbers (1 = 0001-01-01) plus
 * milliseconds of the day, in both directions.
 */
#include "platform/core/dataset/TDataPacketBinary.h"

#include <cmath>

namespace DataPacketBinary {

TDateTime DayToDateTime(std::int64_t day, double msOfDay)
{
    const double date = static_cast<double>(day - DayZero);
    const double time = msOfDay / MsPerDay;
    // A negative date carries its time away from zero: day DayZero - 1 at 6:00 gives -1 - 0.25 =
    // -1.25.
    return date < 0 ? date - time : date + time;
}

TDateTime DateTimeOfMilliseconds(double value)
{
    const double day = std::floor(value / MsPerDay);
    return DayToDateTime(static_cast<std::int64_t>(day), std::round(value - day * MsPerDay));
}

void DateTimeToDay(TDateTime value, std::int64_t& day, std::int64_t& ms)
{
    const double whole = std::trunc(value);
    day = static_cast<std::int64_t>(whole) + DayZero;
    ms = std::llround(std::fabs(value - whole) * MsPerDay);
    if (ms >= 86400000)
        ms = 86399999;
}

} // namespace DataPacketBinary
