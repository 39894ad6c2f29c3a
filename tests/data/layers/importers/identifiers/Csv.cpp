#include "importers/questionnaire/Dotaznik.h"
