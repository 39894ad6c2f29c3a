#pragma once
// SloupecCSV: the attribute that names the CSV column, counted from 0, a property takes its text from.
#include "legacydb/UTransferAtributy.h"

class SloupecCSV : public TCustomAttribute
{
public:
    explicit SloupecCSV(int aCisloSloupce) : CisloSloupce(aCisloSloupce) {}
    int CisloSloupce;
};
