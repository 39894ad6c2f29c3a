#pragma once
// The print columns of the monthly premium statement "HlasVO". No Qt.
#include "frame/UTiskoveSloupce.h"

/// "BankSpojeni" (30): the trimmed "BankUcet", " / " and the trimmed "KBanky".
extern const TTiskoveSloupce TiskoveSloupceHlasVO25;
