#pragma once
// TThreadDotazniky: the questionnaire run on a worker thread: for each employee with a PDF, the reader,
// the JSON and the mapping; each failure is reported and the run goes on.
#include "importers/questionnaire/UCteckaDotazniku.h"
#include "importers/questionnaire/UDTO_Zamestnanec.h"
#include "importers/questionnaire/UThreadPrubeh.h"
#include "importers/questionnaire/UTransferUdajeZam.h"

#include <string>
#include <vector>

class TThreadDotazniky : public TThreadPrubeh
{
    Q_OBJECT
public:
    explicit TThreadDotazniky(TCteckaDotazniku ctecka, QObject* parent = nullptr);

    /// The employees to process; read only by the worker. Set before the thread starts.
    const TSeznamZamestnancu* SeznamZamestnancu() const { return FSeznamZamestnancu; }
    void SetSeznamZamestnancu(const TSeznamZamestnancu* seznam) { FSeznamZamestnancu = seznam; }
    /// The results, written only by the worker: the owner reads them after the thread has ended.
    TSeznamUdajeZam* SeznamUdajeZam() const { return FSeznamUdajeZam; }
    void SetSeznamUdajeZam(TSeznamUdajeZam* seznam) { FSeznamUdajeZam = seznam; }
    /// The messages of the questionnaires that failed, in their order; the owner reads them after the end.
    const std::vector<std::string>& Chyby() const { return FChyby; }

protected:
    void run() override { Execute(); }
    /// Always ends with the end notification, whatever failed on the way.
    void Execute();
    int GetPocetKroku() const override { return FPocetKroku; }
    std::string GetChybovaZprava() const override { return FChybovaZprava; }

private:
    void Chyba(const std::string& zprava);

    TCteckaDotazniku FCtecka;
    int FPocetKroku = 0;
    std::string FChybovaZprava;
    std::vector<std::string> FChyby;
    const TSeznamZamestnancu* FSeznamZamestnancu = nullptr;
    TSeznamUdajeZam* FSeznamUdajeZam = nullptr;
};
