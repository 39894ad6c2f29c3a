#pragma once
// Data packets, the file form of a client data set: the binary packet (signature 96 19 E0 BD) and the
// XML packet (<DATAPACKET Version="2.0">). Readers detect the form, check every length against the
// bytes that are there and return the visible rows; writers produce either form from definitions and
// rows.
#include "platform/core/codepage/TCodePage.h"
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
TDataPacket ReadBinaryDataPacket(std::string_view bytes, const std::string& sourceName);
/// Reads the file's packet in either form; Exception naming the file when it cannot be read.
TDataPacket ReadDataPacketFile(const std::string& path);
TDataPacket ReadXmlDataPacket(std::string_view bytes, const std::string& sourceName);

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
std::string WriteXmlDataPacket(const std::vector<TFieldDef>& defs, const std::vector<const TRecord*>& rows,
                               const TDataPacketWriteOptions& options = {});

/// The rows a loaded data set shows, in order, from all rows stored in a packet: rows whose status has
/// none of the bits 0x01, 0x02, 0x20; the final version of a modified row (changeLog triples of row,
/// previous row, kind; 1-based) in the place of its original; then sorted by the defaultOrder columns.
TRecordList SelectVisibleRows(TRecordList rows, const std::vector<unsigned char>& statuses,
                              const std::vector<std::uint64_t>& changeLog,
                              const std::vector<int>& defaultOrder, const std::vector<TFieldDef>& defs);

/// The 8-bit code page of a Windows locale: windows-1250 for Central European languages and as the
/// default, windows-1252 for Western ones.
TCodePage CodePageOfLcid(std::int32_t lcid);
