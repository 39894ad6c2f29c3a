#pragma once
// What every generator and print column reads from its data sets: a data set it cannot do without, a
// field's text, and the rule that the day zero (30.12.1899) is no date and is never written or printed.
// No Qt.
#include "platform/core/types/TDateTime.h"

#include <string>

class TClientDataSet;
class TField;

/// The data set a generator was given; a generator left without it raises one message naming it.
TClientDataSet& PotrebnaDataSet(TClientDataSet* DataSet, const std::string& Nazev);
/// Raises "Soubor <the file's whole path> neobsahuje žádný řádek" for a data set without rows (Nazev for one
/// without a file): a filing made of its first row would otherwise be refused for the zeros of a row that is
/// not there.
void PotrebneRadky(const TClientDataSet& DataSet, const std::string& Nazev = "");

/// The text of the field of that name in the current record; a missing field raises the data set's
/// field-not-found error.
std::string TextPole(const TClientDataSet& DataSet, const std::string& Pole);

/// Whether a date value stands for "no date": the day zero, which the legacy application stores for an
/// empty date.
bool JeDenNula(TDateTime Datum);
/// Whether the field is a date, date-time or time-stamp field holding the day zero; a null field is not.
bool JeDenNula(const TField& Pole);

/// Whether a date value is one a filing may carry: the day zero is no date, and a date before 1 January 1900
/// (the year 1 of a zeroed or damaged date field) is no date either, but a fault.
bool JePlatneDatum(TDateTime Datum);
/// For a date, date-time or time-stamp field holding a date before 1900 other than the day zero, raises
/// "Řádek N: pole "X" obsahuje neplatné datum dd.mm.yyyy" (the row the writer counts, else the data set's
/// current row); else nothing.
void OverDatum(const TField& Pole, int Radek = 0);
/// The date a writer files from the field: 0 for a null field and the day zero, the date itself when
/// OverDatum lets it through.
TDateTime DatumPole(const TField& Pole);

/// The field's text, empty for a null field and for the day zero.
std::string TextPoleBezDneNula(const TClientDataSet& DataSet, const std::string& Pole);
