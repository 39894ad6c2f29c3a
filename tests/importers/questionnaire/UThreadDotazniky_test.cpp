/*
 * Runs TThreadDotazniky under the TformPrubeh progress window, with message boxes replaced by a
 * recorder installed through SetUserDialogs. Showing the window starts the worker, which reads
 * each employee's attached PDF and appends a result for each questionnaire it reads. On each
 * failure it shows one message and waits for it. The tests check the results, the progress bar,
 * the messages and what was running while each message was shown, and that an empty list ends by
 * itself.
 */
#include "importers/questionnaire/UThreadDotazniky.h"

#include "frame/TUserDialogs.h"
#include "importers/questionnaire/QuestionnaireTestSupport.h"
#include "importers/questionnaire/frmPrubeh.h"
#include "platform/core/files/FileSystem.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Message boxes answered at once, after checking what the run looks like while the worker waits.
class TDialogyBehem : public IUserDialogs
{
public:
    // Records the text and, when the pointers are set, whether the worker was running and how many
    // results existed at that moment. It then tries to close the progress window and records
    // whether it stayed visible.
    void ShowMessage(QWidget* parent, const std::string& text) override
    {
        Zpravy.push_back(text);
        if (Vlakno)
            VlaknoBeziBehemZpravy.push_back(Vlakno->isRunning());
        if (Vysledky)
            VysledkuBehemZpravy.push_back(Vysledky->size());
        // The user tries to close the progress window while the worker waits for this message.
        if (auto* prubeh = qobject_cast<TformPrubeh*>(parent)) {
            prubeh->close();
            prubeh->reject();
            OknoZustaloOtevrene.push_back(prubeh->isVisible());
        }
    }
    std::optional<std::string> Save(QWidget*, const TSaveDialogSpec&) override { return std::nullopt; }
    void ShowException(QWidget*, const TExceptionInfo& info) override { Zpravy.push_back(info.Message); }

    const QThread* Vlakno = nullptr;
    const TSeznamUdajeZam* Vysledky = nullptr;
    std::vector<std::string> Zpravy;
    std::vector<bool> VlaknoBeziBehemZpravy;
    std::vector<std::size_t> VysledkuBehemZpravy;
    std::vector<bool> OknoZustaloOtevrene;
};

class TDialogyInstalovane
{
public:
    // FDialogy is declared before FPredtim, so it exists when SetUserDialogs installs it. The
    // previous dialogs that call returns are put back on destruction, so later tests get them.
    TDialogyInstalovane() : FDialogy(std::make_shared<TDialogyBehem>()), FPredtim(SetUserDialogs(FDialogy)) {}
    ~TDialogyInstalovane() { SetUserDialogs(FPredtim); }
    TDialogyBehem* operator->() const { return FDialogy.get(); }

private:
    std::shared_ptr<TDialogyBehem> FDialogy;
    std::shared_ptr<IUserDialogs> FPredtim;
};

} // namespace

TEST(TThreadDotazniky, ProgressCountsOnlyMappedQuestionnairesAndEveryFailureIsShownOnce)
{
    const TInstalovanaCtecka ctecka;
    TTempFolder data;
    TSeznamZamestnancu zamestnanci;
    // Employees 3 and 6 get text that the reader program is expected to end with exit code 1.
    // Employee 9 gets a six-digit KodPracPozice that is expected to be refused. The other seven
    // yield KodMistaPrace i * 100.
    for (int i = 1; i <= 10; ++i) {
        const std::string pdf = data.File("dotaznik" + std::to_string(i) + ".pdf");
        if (i == 3 || i == 6)
            WriteFile(pdf, "EXIT 1\n");
        else if (i == 9)
            WriteFile(pdf, "JSON\n{\"KodPracPozice\": \"241101\", \"KodMistaPrace\": \"1\"}");
        else
            WriteFile(pdf, "JSON\n{\"KodMistaPrace\": \"" + std::to_string(i * 100) + "\"}");
        auto zamestnanec = std::make_unique<TDTO_Zamestnanec>();
        zamestnanec->CisPrac = i;
        zamestnanec->DotaznikPDF = pdf;
        zamestnanci.push_back(std::move(zamestnanec));
    }
    TSeznamUdajeZam vysledky;
    TDialogyInstalovane dialogy;
    {
        TThreadDotazniky vlakno(CteckaVeSlozceProgramu());
        vlakno.SetSeznamZamestnancu(&zamestnanci);
        vlakno.SetSeznamUdajeZam(&vysledky);
        dialogy->Vlakno = &vlakno;
        dialogy->Vysledky = &vysledky;
        TformPrubeh prubeh(nullptr);
        prubeh.SetVlakno(&vlakno);
        prubeh.SetPopis("Zpracování dotazníků PDF zaměstnanců");
        EXPECT_EQ(prubeh.windowTitle().toStdString(), "Průběh operace");
        EXPECT_EQ(prubeh.labPopis->text().toStdString(), "Zpracování dotazníků PDF zaměstnanců");
        prubeh.exec();
        EXPECT_TRUE(vlakno.wait(std::chrono::seconds(60)));
        // The maximum is the 10 employees; the value counts only the 7 questionnaires that were
        // read.
        EXPECT_EQ(prubeh.pbPrubeh->maximum(), 10);
        EXPECT_EQ(prubeh.pbPrubeh->value(), 7);
        // A later activation, as after a message box, starts nothing.
        prubeh.show();
        prubeh.hide();
        EXPECT_TRUE(vlakno.isFinished());
    }

    ASSERT_EQ(vysledky.size(), 7u);
    const int poradi[] = {1, 2, 4, 5, 7, 8, 10};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(vysledky[i]->CisPrac, poradi[i]);
        EXPECT_EQ(vysledky[i]->KodMistaPrace, poradi[i] * 100);
    }
    ASSERT_EQ(dialogy->Zpravy.size(), 3u);
    EXPECT_EQ(dialogy->Zpravy[0], "Dotazník zaměstnance 3 (" + data.File("dotaznik3.pdf") +
                                      "): Program Pelmorix skončil s kódem 1");
    EXPECT_EQ(dialogy->Zpravy[1], "Dotazník zaměstnance 6 (" + data.File("dotaznik6.pdf") +
                                      "): Program Pelmorix skončil s kódem 1");
    EXPECT_EQ(dialogy->Zpravy[2], "Dotazník zaměstnance 9 (" + data.File("dotaznik9.pdf") +
                                      "): Cislo je delsi nez je pozadovano");
    // The worker waited while each message was shown, and the window stayed open meanwhile.
    EXPECT_EQ(dialogy->VlaknoBeziBehemZpravy, (std::vector<bool>{true, true, true}));
    // Results appended before each message: 1 and 2 before 3's message, 1, 2, 4 and 5 before 6's,
    // and six before 9's. So each message is shown when its failure happens, not at the end.
    EXPECT_EQ(dialogy->VysledkuBehemZpravy, (std::vector<std::size_t>{2, 4, 6}));
    EXPECT_EQ(dialogy->OknoZustaloOtevrene, (std::vector<bool>{true, true, true}));
}

TEST(TThreadDotazniky, EmptyRunEndsAndClosesTheWindow)
{
    TSeznamZamestnancu zamestnanci;
    TSeznamUdajeZam vysledky;
    // The reader path does not exist, yet with no employees it is never used and the run still
    // ends.
    TThreadDotazniky vlakno(TCteckaDotazniku{"/nonexistent/Pelmorix", std::chrono::seconds(1)});
    vlakno.SetSeznamZamestnancu(&zamestnanci);
    vlakno.SetSeznamUdajeZam(&vysledky);
    TformPrubeh prubeh(nullptr);
    prubeh.SetVlakno(&vlakno);
    prubeh.exec();
    EXPECT_TRUE(vlakno.wait(std::chrono::seconds(30)));
    EXPECT_TRUE(vysledky.empty());
    EXPECT_EQ(prubeh.pbPrubeh->value(), 0);
}
