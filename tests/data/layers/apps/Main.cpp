#include "forms/tax/UDan.h"
#include "importers/identifiers/Csv.h"
#include <QApplication>
