#pragma once
// TReportExpressionFunctions: what report expressions compute with (numbers, truth, dates, arithmetic
// that gives a double rather than wrapping past 64 bits) and, in the .cpp, the functions an expression
// calls (IIF, FormatFloat, Format, Copy, IncMonth, EncodeDate, the conversions...), members of
// TReportExpressionEvaluator.
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/types/Variant.h"

#include <QString>

#include <cstdint>
#include <optional>

/// The function a bracketed list ("[a, b]") is parsed into; only Format takes one as its argument.
inline const QString ArrayFunction = QStringLiteral("[]");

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
