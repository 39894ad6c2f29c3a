// The progress window: which employee the worker is on, as "n z N" and the name.
#include "importers/questionnaire/frmPrubeh.h"

#include "importers/questionnaire/UThreadPrubeh.h"
#include "support/qt/TFakeUserDialogs.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two steps; the first fails, so the window's message shows while the first step's line is up.
class TDvaKroky : public TThreadPrubeh
{
public:
    std::vector<std::string> RadkyPriChybe;
    TformPrubeh* Okno = nullptr;

protected:
    void run() override
    {
        DoPocetKroku();
        DoZacatekKroku(0);
        DoChybaVeVlakne();
        DoZacatekKroku(1);
        DoDalsiKrok();
        DoKonecVlakna();
    }
    int GetPocetKroku() const override { return 2; }
    std::string GetChybovaZprava() const override
    {
        // Read on the window's thread inside the blocking error call.
        const_cast<TDvaKroky*>(this)->RadkyPriChybe.push_back(Okno->labKrok->text().toStdString());
        return "Dotazník zaměstnance 12: chyba";
    }
};

} // namespace

TEST(TformPrubeh, ShowsTheStepAndTheEmployeeTheWorkerIsOn)
{
    TInstalledDialogs dialogy;
    TDvaKroky vlakno;
    TformPrubeh prubeh(nullptr);
    vlakno.Okno = &prubeh;
    prubeh.SetVlakno(&vlakno);
    const char* jmena[] = {"Nováková, Jana", "Svoboda, Petr"};
    prubeh.SetPopisKroku([&](int krok) { return QString::fromUtf8(jmena[krok]); });
    prubeh.exec();
    vlakno.wait();
    EXPECT_EQ(vlakno.RadkyPriChybe, std::vector<std::string>{"1 z 2: Nováková, Jana"});
    EXPECT_EQ(prubeh.labKrok->text().toStdString(), "2 z 2: Svoboda, Petr");
    EXPECT_EQ(dialogy->Messages, std::vector<std::string>{"Dotazník zaměstnance 12: chyba"});
}
