/*
 * Hooks a descriptor onto a data set: stored fields are created before Pridej adds columns; an
 * empty Vypocet leaves the existing handler.
 */
#include "frame/UTiskoveSloupce.h"

#include "platform/core/dataset/TClientDataSet.h"

void NastavTiskoveSloupce(TClientDataSet& DataSet, const TTiskoveSloupce& Sloupce)
{
    DataSet.BeforeOpen = [pridej = Sloupce.Pridej](TClientDataSet& ds) {
        ds.FieldDefs().Update();
        ds.CreateFields();
        if (pridej)
            pridej(ds);
    };
    if (Sloupce.Vypocet)
        DataSet.OnCalcFields = Sloupce.Vypocet;
}
