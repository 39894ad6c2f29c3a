#include "platform/core/dataset/TDataPacket.h"

TDataPacket ReadXmlDataPacket(std::string_view, const std::string& sourceName)
{
    throw EDatabaseError("Datový paket " + sourceName + " ve formě XML zatím nelze načíst");
}

std::string WriteXmlDataPacket(const std::vector<TFieldDef>&, const std::vector<const TRecord*>&,
                               const TDataPacketWriteOptions&)
{
    throw EDatabaseError("Datový paket ve formě XML zatím nelze zapsat");
}
