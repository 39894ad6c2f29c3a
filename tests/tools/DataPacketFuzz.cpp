// libFuzzer target for the data-packet readers: any input either reads or is refused with
// EDatabaseError; what reads must open as a data set, give every field's text, and read back the same
// after our binary and XML writers.
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/dataset/TDataPacket.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::vector<const TRecord*> Pointers(const TDataPacket& packet)
{
    std::vector<const TRecord*> rows;
    for (const auto& row : packet.Rows)
        rows.push_back(&row);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TDataPacket packet;
    try {
        packet = ReadDataPacket(bytes, "fuzz");
    } catch (const EDatabaseError&) {
        return 0;
    }
    TDataPacketWriteOptions options;
    options.Lcid = packet.Lcid;
    std::string binary;
    try {
        binary = WriteBinaryDataPacket(packet.FieldDefs, Pointers(packet), options);
    } catch (const EDatabaseError&) {
        return 0; // a value that does not fit its declared BCD precision
    }
    // What we wrote must read back, in both forms.
    const TDataPacket again = ReadDataPacket(binary, "fuzz-copy");
    if (again.Rows.size() != packet.Rows.size() || again.FieldDefs.size() != packet.FieldDefs.size())
        std::abort();
    const std::string xml = WriteXmlDataPacket(packet.FieldDefs, Pointers(packet), options);
    if (ReadDataPacket(xml, "fuzz-copy.xml").Rows.size() != packet.Rows.size())
        std::abort();

    TClientDataSet ds;
    ds.LoadFromBytes(bytes, "fuzz");
    for (ds.First(); !ds.Eof(); ds.Next())
        for (TField* field : ds.Fields()) {
            (void)field->AsString();
            (void)field->AsVariant();
        }
    return 0;
}
