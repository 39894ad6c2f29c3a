#pragma once
// TformImportDotaznikPDF: the main window of Quenrith: the employee list, a questionnaire PDF chosen for
// each employee, the run that files the answers into "Brasenol.000", and the hand-off back to the legacy
// application.
#include "importers/questionnaire/UCteckaDotazniku.h"
#include "importers/questionnaire/UTransferUdajeZam.h"
#include "legacydb/USpravaDosBox.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TdmData;
class THandOffCloseGuard;

class TformImportDotaznikPDF : public QWidget
{
    Q_OBJECT
public:
    /// dm: the data module, which lives longer than the window. predani: the hand-off's settings; unless
    /// they say otherwise, the hand-off waits for the legacy application when the program was given a
    /// parameter file, and its failure is shown in the exception dialog.
    explicit TformImportDotaznikPDF(TdmData& dm, TDosBoxOptions predani = {}, QWidget* parent = nullptr);
    ~TformImportDotaznikPDF() override;

    /// The reader the run uses (tests install a stand-in with a short time limit).
    void SetCtecka(const TCteckaDotazniku& ctecka) { FCtecka = ctecka; }
    /// The open dialog "dlgNactiPDF": the chosen files, none when cancelled. Tests replace it.
    std::function<QStringList(QWidget*)> dlgNactiPDF;
    /// Asks whether to leave while the hand-off still waits for the legacy application. Tests replace it.
    std::function<bool(const std::string&)> dlgUkoncit;
    /// Asks whether to file a questionnaire that may be another person's ("Ne" the default button). Tests
    /// replace it.
    std::function<bool(const std::string&)> dlgPotvrditNesoulad;

    QWidget* paSeznamZamestnancu;
    QTableView* dbgSeznamZamestnancu;
    QWidget* paUdajeZamestnance;
    QLabel* labCisPrac;
    QLineEdit* edCisPrac;
    QLabel* labPriJmeno;
    QLineEdit* edPriJmeno;
    QLabel* labSouborPDF;
    QLineEdit* edSouborPDF;
    QPushButton* btnVyberPDF;
    QWidget* paKonec;
    QPushButton* btnZpracujDotazniky;
    /// Why nothing can be filed here, shown only when the clerk may not write the program folder; nullptr
    /// otherwise.
    QLabel* labSlozkaProgramu = nullptr;

    /// What the clerk is told at start when the program folder cannot take the results.
    static std::string ZpravaSlozkaBezZapisu(const std::string& SlozkaProgramu);

    void btnVyberPDFClick();
    void btnZpracujDotaznikyClick();
    void dbgSeznamZamestnancuTitleClick(int column);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(TDosBoxOptions predani);
    /// The results go into the program folder: one the clerk may not write is said at start, and the window
    /// offers nothing to choose or run.
    void ZkontrolujSlozkuProgramu();
    void FormShow();
    void ZpracujDotazniky();
    /// Leaves out of the results the questionnaires that may be another person's and that the clerk does not
    /// confirm one by one; returns a line naming each one left out.
    std::vector<std::string> ZkontrolujParovani(const TSeznamZamestnancu& dokumenty, TSeznamUdajeZam& udaje);
    /// The failed questionnaires' messages as lines to append to a message; empty when none failed.
    static std::string SeznamChyb(const std::vector<std::string>& chyby);
    /// "\n<nadpis> (N):" and the lines, each on its own line; empty without a line.
    static std::string Seznam(const std::string& nadpis, const std::vector<std::string>& radky);
    /// Saves the employee list (the legacy application reads it once it goes on) and ends the window's
    /// actions; the hand-off follows.
    void PredPredanim();
    void ZobrazAktualniZamestnance();
    void NastavSirkySloupcu();
    void NastavAktualniRadek();
    void VejdiSeNaObrazovku();
    /// The employees' names by their numbers, as the grid shows them.
    std::map<int, QString> JmenaZamestnancu() const;

    TdmData& FDm;
    TCteckaDotazniku FCtecka;
    std::shared_ptr<ISpravaDosBox> FSpravaDosBox;
    std::unique_ptr<THandOffCloseGuard> FZavirani;
    std::string FCestaParamWin;
};
