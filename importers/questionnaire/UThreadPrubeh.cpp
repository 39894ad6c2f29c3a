#include "importers/questionnaire/UThreadPrubeh.h"
