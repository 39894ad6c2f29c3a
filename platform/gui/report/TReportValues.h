#pragma once
// TReportValues: what report expressions compute with: numbers, truth and dates read from values, arithmetic
// that stays exact for whole numbers and amounts (a double rather than a number wrapped past 64 bits), and
// comparison that is exact unless a double takes part.
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/types/Variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ReportValues {

/// Day numbers of the years 1 to 9999, with room; a date beyond is no date.
inline constexpr double MaxDateNumber = 3'000'000;

bool IsNumber(const Variant& v);
std::optional<Variant> ToNumber(const Variant& v, const TFormatSettings& settings);
bool IsWhole(const Variant& v);
std::optional<bool> Truth(const Variant& v);
/// A whole result beyond 64 bits is given as the nearest double, never wrapped.
Variant WholeOrFloat(__int128 value);
/// The whole number div and mod work on; none for a double that no 64-bit integer holds.
std::optional<std::int64_t> WholeOf(const Variant& v);
std::optional<Variant> Arithmetic(const QString& op, const Variant& a, const Variant& b,
                                  const TFormatSettings& settings);
std::optional<TDateTime> AsDate(const Variant& v, const TFormatSettings& settings);

} // namespace ReportValues

/// Two values compared as numbers when both are numbers or dates, else as texts: <0, 0 or >0. Whole numbers
/// and amounts compare exactly with each other; only where one side is a double (or a date) are both
/// compared as doubles.
int CompareReportValues(const Variant& a, const Variant& b, const TFormatSettings& settings);
