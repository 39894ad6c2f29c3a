#pragma once
// One field of one row of an example's data changed, the way the tests bend a bundled example towards an
// edge: in a data set already open, or in a data-packet file written back in place; or a file emptied.
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/types/Variant.h"

#include <string>

/// Sets the field of row `radek` (from 1) to the value; a null Variant empties the field. The data set is
/// left on its first row, as a manager finds a packet it opens.
void ZmenPole(TClientDataSet& data, int radek, const std::string& pole, const Variant& hodnota);
/// The same on the data-packet file, which is saved back as a binary packet.
void ZmenPole(const std::string& soubor, int radek, const std::string& pole, const Variant& hodnota);
/// Every row of the data-packet file deleted, its fields kept, saved back as a binary packet.
void VyprazdniPaket(const std::string& soubor);
