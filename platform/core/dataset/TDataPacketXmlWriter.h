#pragma once
// TDataPacketXmlWriter: writes a data set's rows as an XML data packet.
#include "platform/core/dataset/TDataPacketWriter.h"
#include "platform/core/dataset/TFieldDef.h"

#include <string>
#include <vector>

class TRecord;

/// rows hold stored values in the column order of defs.
std::string WriteXmlDataPacket(const std::vector<TFieldDef>& defs, const std::vector<const TRecord*>& rows,
                               const TDataPacketWriteOptions& options = {});
