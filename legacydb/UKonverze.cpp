/*
 * Scrambles text by copying its bytes, running the in-place overload over the copy and rebuilding
 * the text from it.
 */
#include "legacydb/UKonverze.h"

TLatin2String PouzijSifru(const TLatin2String& text)
{
    std::string bytes = text.Bytes();
    PouzijSifru(bytes.data(), bytes.size());
    return TLatin2String::FromBytes(std::move(bytes));
}

void PouzijSifru(char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ SifrovaciKonstanta);
}
