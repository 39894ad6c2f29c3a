#pragma once
// Packets read on a worker thread while a program starts (its window is being made), so that opening them
// later costs a look at the file instead of reading and decoding it. ReadDataPacketFile hands a packet over
// once, and only while the file at its path is still the one that was read.
#include "platform/core/dataset/TDataPacket.h"

#include <optional>
#include <string>
#include <vector>

namespace DataPacketReadAhead {

/// Starts reading the files, in their order, on one worker thread; files already being read ahead are left
/// as they are. A file that cannot be read is left to its reader to report.
void Start(const std::vector<std::string>& paths);
/// The packet read ahead from exactly this path, waiting for its read; nothing when none was read, it was
/// taken already, or the file has changed since.
std::optional<TDataPacket> Take(const std::string& path);
/// Drops every packet not taken and every file not read yet (once the data sets are open); a read under way
/// ends on its own.
void Discard();

} // namespace DataPacketReadAhead
