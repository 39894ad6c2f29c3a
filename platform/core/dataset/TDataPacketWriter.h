#pragma once
// TDataPacketWriter: writes a data set's rows as a binary data packet.
#include "platform/core/dataset/TFieldDef.h"

#include <cstdint>
#include <string>
#include <vector>

class TRecord;

struct TDataPacketWriteOptions
{
    std::int32_t Lcid = 0;
    /// Binary form: store every row as inserted, with a change log entry for each (as the platform's
    /// engine saves a table it has just filled) instead of plain rows.
    bool RowsAsInserted = false;
    /// XML form: UTF-8 with an encoding declaration instead of ASCII with character references.
    bool XmlUtf8 = false;
};

/// rows hold stored values in the column order of defs.
std::string WriteBinaryDataPacket(const std::vector<TFieldDef>& defs, const std::vector<const TRecord*>& rows,
                                  const TDataPacketWriteOptions& options = {});
