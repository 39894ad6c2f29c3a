#pragma once
// TDataPacketReader: reads the binary data packet (signature 96 19 E0 BD) into a data set's rows.
#include <string>
#include <string_view>

struct TDataPacket;

/// Reads a binary packet; sourceName names it in messages. Anything that is not a complete, flat data
/// packet raises EDatabaseError; nothing partial is returned.
TDataPacket ReadBinaryDataPacket(std::string_view bytes, const std::string& sourceName);
