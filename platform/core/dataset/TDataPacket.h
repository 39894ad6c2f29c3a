#pragma once
// Data packets, the file form of a client data set: the binary packet (signature 96 19 E0 BD) and the
// XML packet (<DATAPACKET Version="2.0">). Readers detect the form, check every length against the
// bytes that are there and return the visible rows; writers produce either form from definitions and
// rows. Each form's reader and writer is a unit of its own; this header offers them all.
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/dataset/TDataPacketReader.h"
#include "platform/core/dataset/TDataPacketWriter.h"
#include "platform/core/dataset/TDataPacketXmlReader.h"
#include "platform/core/dataset/TDataPacketXmlWriter.h"
#include "platform/core/dataset/TFieldDef.h"
#include "platform/core/dataset/TRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The form a data set was read in; a write-back on Close keeps it.
enum class TDataPacketFormat
{
    dfBinary,
    dfXML,
};

struct TDataPacket
{
    TDataPacketFormat Format = TDataPacketFormat::dfBinary;
    std::vector<TFieldDef> FieldDefs;
    /// The rows a data set shows, in order (rows kept only for the change log are left out).
    TRecordList Rows;
    /// Windows locale of the writer (parameter LCID), 0 when the packet names none.
    std::int32_t Lcid = 0;
    /// XML packet whose declaration names UTF-8 (the plain form has no encoding declaration).
    bool XmlUtf8 = false;
};

/// Reads either form. sourceName names the packet in messages. Anything that is not a complete, flat
/// data packet raises EDatabaseError; nothing partial is returned.
TDataPacket ReadDataPacket(std::string_view bytes, const std::string& sourceName);
/// Reads the file's packet in either form; Exception naming the file when it cannot be read. A link at the
/// name is followed only when root or the running user owns it (OpenDataFile).
TDataPacket ReadDataPacketFile(const std::string& path);

/// The rows a loaded data set shows, in order, from all rows stored in a packet: rows whose status has
/// none of the bits 0x01, 0x02, 0x20; the final version of a modified row (changeLog triples of row,
/// previous row, kind; 1-based) in the place of its original; then sorted by the defaultOrder columns.
TRecordList SelectVisibleRows(TRecordList rows, const std::vector<unsigned char>& statuses,
                              const std::vector<std::uint64_t>& changeLog,
                              const std::vector<int>& defaultOrder, const std::vector<TFieldDef>& defs);

/// The 8-bit code page of a Windows locale: windows-1250 for Central European languages and as the
/// default, windows-1252 for Western ones.
TCodePage CodePageOfLcid(std::int32_t lcid);
