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

TEST(TThreadPoslatMail, WaitForAllReturnsOnceEveryMailReachedTheClient)
{
    TFakeMailClient client;
    for (const char* soubor : {"/tmp/a.xml", "/tmp/b.xml"}) {
        auto thread = std::make_unique<TThreadPoslatMail>();
        thread->SetCestaSouboru(soubor);
        TThreadPoslatMail::Start(std::move(thread));
    }
    ASSERT_TRUE(TThreadPoslatMail::WaitForAll(std::chrono::seconds(20)));
    // Both clients have ended, so the record of the last call is there without any further wait.
    const auto args = client.WaitForCall(std::chrono::milliseconds(0));
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(args->at(0), "--subject");
    EXPECT_TRUE(TThreadPoslatMail::WaitForAll(std::chrono::milliseconds(0)));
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
