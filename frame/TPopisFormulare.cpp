#include "frame/TPopisFormulare.h"

#include "platform/core/types/Exception.h"

std::size_t TPopisFormulare::IndexDataSetu(const std::string& KlicDataSetu) const
{
    for (std::size_t i = 0; i < DataSety.size(); ++i)
        if (KlicDataSetu == DataSety[i].Klic)
            return i;
    throw Exception("Formulář " + std::string(Klic) + " nemá datovou sadu " + KlicDataSetu);
}
