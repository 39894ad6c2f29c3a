// Numbers and amounts in messages as a clerk writes them: grouped thousands, a decimal comma, no trailing
// zeros, also for a number too large for an amount.
#include "platform/core/types/CisloVeZprave.h"

#include <gtest/gtest.h>

TEST(CisloVeZprave, WritesNumbersAsAClerkDoes)
{
    struct Case
    {
        double Cislo;
        const char* Text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {999, "999"},
        {1000, "1\u2009000"},
        {-1234567.5, "-1\u2009234\u2009567,5"},
        {0.00004, "0"},
        {12.3456, "12,3456"},
        {1e15, "1\u2009000\u2009000\u2009000\u2009000\u2009000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CisloVeZprave(c.Cislo), c.Text);
    }
    EXPECT_EQ(CastkaVeZprave(Currency::Parse("-312000.50")), "-312\u2009000,5");
    EXPECT_EQ(CastkaVeZprave(Currency::Parse("100")), "100");
}
