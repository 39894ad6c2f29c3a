// The Czech reasons of failed system calls, and the system's own words for the rest.
#include "platform/core/files/SystemError.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

// EACCES and EPERM map to the same sentence, so a message alone cannot tell the two causes apart.
TEST(SystemErrorText, GivesTheCommonCausesInCzech)
{
    struct Case
    {
        int error;
        const char* text;
    };
    const Case cases[] = {{EACCES, "Přístup odepřen"},
                          {EPERM, "Přístup odepřen"},
                          {ENOENT, "Soubor nebo složka neexistuje"},
                          {ENOSPC, "Disk je plný"},
                          {EDQUOT, "Vyčerpali jste místo, které máte na disku přiděleno"},
                          {EFBIG, "Soubor by byl větší, než systém dovoluje"},
                          {EROFS, "Disk je jen pro čtení"},
                          {EISDIR, "Na místě souboru je složka"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SystemErrorText(c.error), c.text);
    }
    // An errno missing from the table falls through to std::strerror, so the expected text is
    // whatever the C library gives, not a fixed Czech string.
    EXPECT_EQ(SystemErrorText(EPROTO), std::strerror(EPROTO));
}
