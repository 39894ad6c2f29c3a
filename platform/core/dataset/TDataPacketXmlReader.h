#pragma once
// TDataPacketXmlReader: reads the XML data packet (<DATAPACKET Version="2.0">) into a data set's rows.
#include <string>
#include <string_view>

struct TDataPacket;

/// Reads an XML packet; sourceName names it in messages. Anything that is not a complete, flat data packet
/// raises EDatabaseError; nothing partial is returned.
TDataPacket ReadXmlDataPacket(std::string_view bytes, const std::string& sourceName);
