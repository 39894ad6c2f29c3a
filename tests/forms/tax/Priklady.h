#pragma once
// The bundled examples of the tax forms, checked against the definitions the tests build them from.
// EXAMPLES_UPDATE=1 writes the packets again.
#include "platform/core/dataset/TClientDataSet.h"
#include "support/PaketPrikladu.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testpriklady {

inline std::string SlozkaPrikladu(const std::string& klic)
{
    return KALVEX_SOURCE_DIR "/examples/" + klic + "/";
}

// The example's packet of the form holds its definition (support/PaketPrikladu.h).
inline void ZkontrolujPaket(const std::string& klic, const std::string& soubor, TClientDataSet& definice)
{
    OverPaketPrikladu(SlozkaPrikladu(klic) + soubor, definice);
}

} // namespace testpriklady
