/*
 * Tests TThreadPoslatMail, which hands a file to the desktop mail client by running xdg-email with
 * --subject, --body and --attach arguments. TFakeMailClient records the arguments of the call it
 * catches. Start runs a heap-allocated thread on its own and WaitForAll waits for all started
 * threads, while Execute does the work on the calling thread. Success is reported through the
 * OnPrevzato callback; each failure is reported once through OnChyba, with the reason and the
 * place where the file is stored.
 */
#include "frame/UThreadPoslatMail.h"

#include "support/TFakeMailClient.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

TEST(TThreadPoslatMail, HandsSubjectBodyAndAttachmentAsSeparateArguments)
{
    TFakeMailClient client;
    // Start takes ownership of the thread, so it is made with make_unique and moved in.
    auto thread = std::make_unique<TThreadPoslatMail>();
    // Quotes, a command substitution, a newline, backticks, an ampersand and a variable reference
    // must all arrive byte for byte. That holds only if each value is passed as its own argument
    // with no shell parsing it.
    thread->SetSubjekt("Přiznání \"DPH\" $(touch /tmp/kalvex-pwned)");
    thread->SetTeloMailu("Dobrý den,\nv příloze 'soubor'; `id` & $HOME");
    thread->SetCestaSouboru("/opt/kalvex/DPH.xml");
    TThreadPoslatMail::Start(std::move(thread));

    // WaitForCall gives no value if no call arrives within its wait.
    const auto args = client.WaitForCall();
    ASSERT_TRUE(args.has_value()) << "xdg-email was not started";
    const std::vector<std::string> expected = {"--subject", "Přiznání \"DPH\" $(touch /tmp/kalvex-pwned)",
                                               "--body",    "Dobrý den,\nv příloze 'soubor'; `id` & $HOME",
                                               "--attach",  "/opt/kalvex/DPH.xml"};
    EXPECT_EQ(*args, expected);
}

TEST(TThreadPoslatMail, TellsThatTheMailClientTookTheMail)
{
    TFakeMailClient client;
    bool prevzato = false;
    TThreadPoslatMail thread;
    thread.SetCestaSouboru("/opt/kalvex/DPH.xml");
    // Any error fails the test.
    thread.SetOnChyba([](const std::string& zprava) { ADD_FAILURE() << zprava; });
    thread.SetOnPrevzato([&prevzato] { prevzato = true; });
    // Execute runs on this thread, so the callbacks have fired and the call is recorded by the
    // time it returns, which is why a zero wait is enough.
    thread.Execute();
    EXPECT_TRUE(prevzato);
    EXPECT_TRUE(client.WaitForCall(std::chrono::milliseconds(0)).has_value());
}

TEST(TThreadPoslatMail, WaitForAllReturnsOnceEveryMailReachedTheClient)
{
    TFakeMailClient client;
    for (const char* soubor : {"/tmp/a.xml", "/tmp/b.xml"}) {
        auto thread = std::make_unique<TThreadPoslatMail>();
        thread->SetCestaSouboru(soubor);
        TThreadPoslatMail::Start(std::move(thread));
    }
    // Twenty seconds is only an upper bound; the call returns true as soon as both threads have
    // finished.
    ASSERT_TRUE(TThreadPoslatMail::WaitForAll(std::chrono::seconds(20)));
    // Both clients have ended, so the record of the last call is there without any further wait.
    const auto args = client.WaitForCall(std::chrono::milliseconds(0));
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(args->at(0), "--subject");
    // With no thread running, a zero wait succeeds at once.
    EXPECT_TRUE(TThreadPoslatMail::WaitForAll(std::chrono::milliseconds(0)));
}

TEST(TThreadPoslatMail, SaysOnceWhyTheMailClientCouldNotTakeTheMail)
{
    struct Case
    {
        const char* name;
        const char* client; // the xdg-email script; nullptr: none on PATH
        const char* reason;
    };
    // Exit codes 3 and 4 each get their own wording, any other code is reported with its number,
    // and a missing program is named as xdg-email.
    const Case cases[] = {
        {"no xdg-email", nullptr, "xdg-email"},
        {"no mail program set up", "#!/bin/sh\nexit 3\n",
         ": na počítači není nastaven žádný poštovní program;"},
        {"the mail program refuses", "#!/bin/sh\nexit 4\n", ": poštovní program e-mail nepřevzal;"},
        {"an unknown failure", "#!/bin/sh\nexit 9\n", ": xdg-email skončil s kódem 9;"}};
    // PATH is saved here and restored after each run so later tests find the real tools.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder bin;
        if (c.client) {
            WriteFile(bin.File("xdg-email"), c.client);
            ::chmod(bin.File("xdg-email").c_str(), 0755);
        }
        ::setenv("PATH", bin.Path().c_str(), 1);
        std::vector<std::string> zpravy;
        bool prevzato = false;
        TThreadPoslatMail thread;
        thread.SetCestaSouboru("/opt/kalvex/DPH.xml");
        thread.SetOnChyba([&zpravy](const std::string& zprava) { zpravy.push_back(zprava); });
        thread.SetOnPrevzato([&prevzato] { prevzato = true; });
        // Failures go to OnChyba and are not thrown out of Execute.
        EXPECT_NO_THROW(thread.Execute());
        ::setenv("PATH", oldPath.c_str(), 1);
        EXPECT_FALSE(prevzato) << "told as taken";
        ASSERT_EQ(zpravy.size(), 1u);
        // rfind from position 0 checks that the message starts with the fixed prefix.
        EXPECT_EQ(zpravy[0].rfind("Poštovního klienta nelze spustit: ", 0), 0u) << zpravy[0];
        EXPECT_NE(zpravy[0].find(c.reason), std::string::npos) << zpravy[0];
        EXPECT_NE(zpravy[0].find("; soubor je uložen v /opt/kalvex/DPH.xml"), std::string::npos) << zpravy[0];
    }
}
