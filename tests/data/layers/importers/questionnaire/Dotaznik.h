#pragma once
#include "legacydb/Soubor.h"
