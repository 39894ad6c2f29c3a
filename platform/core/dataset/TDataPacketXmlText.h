#pragma once
// TDataPacketXmlText: the text forms of values in an XML data packet (shared/formats/datapacket.md section
// 4), read and written: whole numbers, decimals, dates, times and Base64 bytes.
#include "platform/core/types/TDateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace DataPacketXml {

/// A decimal whole number with an optional "+" or "-", the whole text.
bool ParseInt(std::string_view text, std::int64_t& value);
/// A finite decimal number with an optional sign, the whole text.
bool ParseFloat(std::string_view text, double& value);
/// "hh:nn:ss" with optional milliseconds "zzz" right after the seconds.
bool ParseTime(std::string_view text, TDateTime& value);
/// "yyyymmdd", optionally followed by "T" and a time.
bool ParseDateTime(std::string_view text, bool allowTime, TDateTime& value);
bool DecodeBase64(std::string_view text, std::string& bytes);
std::string EncodeBase64(std::string_view bytes);
/// "yyyymmdd".
std::string DateText(TDateTime value);
/// "hh:nn:ss" and the milliseconds "zzz".
std::string TimeText(TDateTime value);

} // namespace DataPacketXml
