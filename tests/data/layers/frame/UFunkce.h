#pragma once
#include "frame/TOkno.h"
#include "legacydb/Soubor.h"
