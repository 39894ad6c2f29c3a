#pragma once
// TformImportDotaznikPDF: the main window of Quenrith: the employee list, a questionnaire PDF chosen for
// each employee, the run that files the answers into "Brasenol.000", and the hand-off back to the legacy
// application.
#include "importers/questionnaire/UCteckaDotazniku.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TdmData;
class ISpravaDosBox;

class TformImportDotaznikPDF : public QWidget
{
    Q_OBJECT
public:
    /// dm: the data module, which lives longer than the window.
    explicit TformImportDotaznikPDF(TdmData& dm, QWidget* parent = nullptr);
    ~TformImportDotaznikPDF() override;

    /// The reader the run uses (tests install a stand-in with a short time limit).
    void SetCtecka(const TCteckaDotazniku& ctecka) { FCtecka = ctecka; }
    /// The open dialog "dlgNactiPDF": the chosen files, none when cancelled. Tests replace it.
    std::function<QStringList(QWidget*)> dlgNactiPDF;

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

    void btnVyberPDFClick();
    void btnZpracujDotaznikyClick();
    void dbgSeznamZamestnancuTitleClick(int column);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void ZpracujDotazniky();
    /// Saves the employee list, then starts the hand-off with the flag.
    void SpustPredani(bool importovano);
    void ZobrazAktualniZamestnance();
    void NastavAktualniRadek();

    TdmData& FDm;
    TCteckaDotazniku FCtecka;
    std::shared_ptr<ISpravaDosBox> FSpravaDosBox;
    std::string FCestaParamWin;
};
