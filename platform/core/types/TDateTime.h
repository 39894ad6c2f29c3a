#pragma once
// TDateTime and TDate: days since 30 December 1899 as a double; the fraction is the time of day.
// 0 stands for "no date" wherever the system stores dates.
#include "platform/core/types/TFormatSettings.h"

#include <string>

using TDateTime = double;
using TDate = double;

bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
/// Throws EConvertError for a day that does not exist.
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
/// The date part only (time removed).
TDateTime DateOf(TDateTime value);
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
/// 1 for Sunday up to 7 for Saturday.
int DayOfWeek(TDateTime value);
/// The same day months later (or earlier), on the month's last day where it is shorter; the time kept.
/// False when the result leaves the years 1 to 9999.
bool TryIncMonth(TDateTime value, int months, TDateTime& result);

/// Formats with the tokens yyyy, yy, m/mm (month; minutes after h), mmm/mmmm (the settings' short and long
/// month names; mmmm right after a day number d/dd takes the genitive names: "1. března 2019"), d/dd,
/// ddd/dddd (day names), ddddd/dddddd (the short and long date formats), h/hh, n/nn, s/ss, zzz; "/" is the
/// settings' date separator and ":" the time separator; text in quotes is literal.
std::string FormatDateTime(const std::string& format, TDateTime value,
                           const TFormatSettings& settings = FormatSettings());
/// The date in the settings' short date format.
std::string DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());
/// hh:mm:ss with the settings' time separator.
std::string TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());
/// Date, then a blank and the time unless it is midnight.
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());
/// Reads a date in the settings' short date order (day, month, year); one- or two-digit day and month.
bool TryStrToDate(const std::string& text, TDateTime& result,
                  const TFormatSettings& settings = FormatSettings());

/// The current moment and day of the local clock.
TDateTime Now();
TDateTime Today();
