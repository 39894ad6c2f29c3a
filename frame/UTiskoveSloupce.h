#pragma once
// TTiskoveSloupce: the calculated print columns of one data set, described once: the function that adds
// the columns when the data set opens and the one that computes them for each record. A form exports one
// descriptor per data set under a name that includes the form (TiskoveSloupceDPH25Hlava); the manager's
// OpenDataSet and the template tests install it the same way. No Qt.
#include <functional>

class TClientDataSet;

struct TTiskoveSloupce
{
    std::function<void(TClientDataSet& DataSet)> Pridej;
    // May hold what it needs beyond the record (another data set the column sums up).
    std::function<void(TClientDataSet& DataSet)> Vypocet;
};

/// Sets the hooks of a closed data set: before it opens its stored fields are created from the packet and
/// the columns added; every record then computes them.
void NastavTiskoveSloupce(TClientDataSet& DataSet, const TTiskoveSloupce& Sloupce);
