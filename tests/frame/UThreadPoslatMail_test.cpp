#include "frame/UThreadPoslatMail.h"

#include "support/TFakeMailClient.h"

#include <gtest/gtest.h>

TEST(TThreadPoslatMail, HandsSubjectBodyAndAttachmentAsSeparateArguments)
{
    TFakeMailClient client;
    auto thread = std::make_unique<TThreadPoslatMail>();
    thread->SetSubjekt("Přiznání \"DPH\" $(touch /tmp/kalvex-pwned)");
    thread->SetTeloMailu("Dobrý den,\nv příloze 'soubor'; `id` & $HOME");
    thread->SetCestaSouboru("/opt/kalvex/DPH.xml");
    TThreadPoslatMail::Start(std::move(thread));

    const auto args = client.WaitForCall();
    ASSERT_TRUE(args.has_value()) << "xdg-email was not started";
    const std::vector<std::string> expected = {"--subject", "Přiznání \"DPH\" $(touch /tmp/kalvex-pwned)",
                                               "--body",    "Dobrý den,\nv příloze 'soubor'; `id` & $HOME",
                                               "--attach",  "/opt/kalvex/DPH.xml"};
    EXPECT_EQ(*args, expected);
}

TEST(TThreadPoslatMail, DropsTheFailureOfAMissingMailClient)
{
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    TTempFolder empty;
    ::setenv("PATH", empty.Path().c_str(), 1);
    TThreadPoslatMail thread;
    thread.SetCestaSouboru("/tmp/x.xml");
    EXPECT_NO_THROW(thread.Execute());
    ::setenv("PATH", oldPath.c_str(), 1);
}
