/*
 * Runs the questionnaire step of the importer on the worker thread. It first announces the step
 * count, then works through the listed employees within one temporary folder, turning each
 * questionnaire into employee data and appending it to the results. A questionnaire that fails is
 * recorded through Chyba and skipped, and the run goes on.
 */
#include "importers/questionnaire/UThreadDotazniky.h"

#include <exception>
#include <optional>
#include <utility>

TThreadDotazniky::TThreadDotazniky(TCteckaDotazniku ctecka, QObject* parent)
    : TThreadPrubeh(parent), FCtecka(std::move(ctecka))
{
}

void TThreadDotazniky::Chyba(const std::string& zprava)
{
    // Set before the notification, because the window reads ChybovaZprava while the worker waits
    // inside it.
    FChybovaZprava = zprava;
    FChyby.push_back(zprava);
    DoChybaVeVlakne();
}

void TThreadDotazniky::Execute()
{
    try {
        // No list gives zero steps: the count is still announced, the loop is skipped, and the end
        // is still notified.
        FPocetKroku = FSeznamZamestnancu ? static_cast<int>(FSeznamZamestnancu->size()) : 0;
        DoPocetKroku();
        if (FPocetKroku > 0) {
            TDocasnaSlozka slozka;
            int krok = 0;
            for (const auto& zamestnanec : *FSeznamZamestnancu) {
                // The window has gone (the program is ending): no further questionnaire.
                if (isInterruptionRequested())
                    break;
                DoZacatekKroku(krok++);
                std::unique_ptr<TUdajeZamestnance> udaje;
                try {
                    udaje = ZpracujDotaznik(*zamestnanec, slozka, FCtecka);
                } catch (const std::exception& e) {
                    Chyba(e.what());
                    // Skips DoDalsiKrok, so a failed questionnaire is not counted as a finished
                    // step.
                    continue;
                }
                FSeznamUdajeZam->push_back(std::move(udaje));
                DoDalsiKrok();
            }
        }
    } catch (const std::exception& e) {
        Chyba(e.what());
    } catch (...) {
        Chyba("Zpracování dotazníků skončilo neznámou chybou");
    }
    DoKonecVlakna();
}
