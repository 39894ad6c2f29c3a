#pragma once
// PouzijSifru: the legacy application's byte scrambling of text fields.
#include "platform/core/codepage/TCodePage.h"

// The one scrambling constant of every field and every file. It has to equal the legacy application's; no
// record the three programs write is scrambled, so no file of theirs depends on its value.
inline constexpr unsigned char SifrovaciKonstanta = 0xAA;

/// Every byte combined with the scrambling constant by exclusive-or: the same call scrambles and unscrambles.
TLatin2String PouzijSifru(const TLatin2String& text);
/// The same in place, over raw bytes of a record.
void PouzijSifru(char* bytes, std::size_t count);
