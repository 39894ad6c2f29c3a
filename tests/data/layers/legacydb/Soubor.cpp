#include "legacydb/Soubor.h"
#include "frame/UFunkce.h"
