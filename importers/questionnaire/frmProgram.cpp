#include "importers/questionnaire/frmProgram.h"

#include "frame/TUserDialogs.h"
#include "importers/questionnaire/UExportUdajeZam.h"
#include "importers/questionnaire/UThreadDotazniky.h"
#include "importers/questionnaire/UTransferUdajeZam.h"
#include "importers/questionnaire/UdmData.h"
#include "importers/questionnaire/frmPrubeh.h"
#include "legacydb/THandOffCloseGuard.h"
#include "legacydb/UExportDral.h"
#include "platform/core/files/FileSystem.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>
#include <utility>

TformImportDotaznikPDF::TformImportDotaznikPDF(TdmData& dm, TDosBoxOptions predani, QWidget* parent)
    : QWidget(parent), FDm(dm), FCtecka(CteckaVeSlozceProgramu())
{
    setObjectName("formImportDotaznikPDF");
    setWindowTitle(QString::fromUtf8("Import dotazníků PDF"));
    resize(1228, 832);
    setFont(QFont("Segoe UI", 9));

    auto* okno = new QVBoxLayout(this);
    okno->setContentsMargins(0, 0, 0, 0);
    okno->setSpacing(0);
    paSeznamZamestnancu = new QWidget(this);
    paSeznamZamestnancu->setObjectName("paSeznamZamestnancu");
    okno->addWidget(paSeznamZamestnancu, 1);
    paKonec = new QWidget(this);
    paKonec->setObjectName("paKonec");
    paKonec->setFixedHeight(103);
    okno->addWidget(paKonec);

    auto* seznam = new QVBoxLayout(paSeznamZamestnancu);
    seznam->setContentsMargins(0, 0, 0, 0);
    seznam->setSpacing(0);
    dbgSeznamZamestnancu = new QTableView(paSeznamZamestnancu);
    dbgSeznamZamestnancu->setObjectName("dbgSeznamZamestnancu");
    dbgSeznamZamestnancu->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgSeznamZamestnancu->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgSeznamZamestnancu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSeznamZamestnancu->setModel(&FDm.dsSeznamZamestnancu);
    seznam->addWidget(dbgSeznamZamestnancu, 1);
    paUdajeZamestnance = new QWidget(paSeznamZamestnancu);
    paUdajeZamestnance->setObjectName("paUdajeZamestnance");
    paUdajeZamestnance->setFixedHeight(187);
    seznam->addWidget(paUdajeZamestnance);

    const auto popisek = [this](const char* jmeno, const char* text, int left, int top) {
        auto* label = new QLabel(QString::fromUtf8(text), paUdajeZamestnance);
        label->setObjectName(jmeno);
        label->move(left, top);
        return label;
    };
    const auto editace = [this](const char* jmeno, int left, int top, int width, int height) {
        auto* edit = new QLineEdit(paUdajeZamestnance);
        edit->setObjectName(jmeno);
        edit->setReadOnly(true);
        edit->setGeometry(left, top, width, height);
        return edit;
    };
    labCisPrac = popisek("labCisPrac", "Číslo pracovníka", 40, 32);
    edCisPrac = editace("edCisPrac", 40, 48, 121, 23);
    labPriJmeno = popisek("labPriJmeno", "Příjmení, Jméno", 224, 32);
    edPriJmeno = editace("edPriJmeno", 224, 48, 689, 23);
    labSouborPDF = popisek("labSouborPDF", "Soubor dotazníku PDF", 40, 104);
    edSouborPDF = editace("edSouborPDF", 40, 120, 873, 23);
    btnVyberPDF = new QPushButton(QString::fromUtf8("Výběr PDF"), paUdajeZamestnance);
    btnVyberPDF->setObjectName("btnVyberPDF");
    btnVyberPDF->setGeometry(976, 48, 107, 97);
    btnZpracujDotazniky = new QPushButton(QString::fromUtf8("Zpracuj dotazníky"), paKonec);
    btnZpracujDotazniky->setObjectName("btnZpracujDotazniky");
    btnZpracujDotazniky->setGeometry(1040, 14, 123, 67);

    dlgNactiPDF = [](QWidget* parent) {
        QFileDialog dialog(parent);
        dialog.setObjectName("dlgNactiPDF");
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilter("PDF soubor (*.pdf)");
        dialog.setDefaultSuffix("pdf");
        dialog.setSizeGripEnabled(true);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };
    dlgUkoncit = [this](const std::string& otazka) {
        return QMessageBox::question(this, windowTitle(), QString::fromStdString(otazka)) == QMessageBox::Yes;
    };

    connect(btnVyberPDF, &QPushButton::clicked, this, &TformImportDotaznikPDF::btnVyberPDFClick);
    connect(btnZpracujDotazniky, &QPushButton::clicked, this,
            &TformImportDotaznikPDF::btnZpracujDotaznikyClick);
    connect(dbgSeznamZamestnancu->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TformImportDotaznikPDF::dbgSeznamZamestnancuTitleClick);
    connect(dbgSeznamZamestnancu->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && FDm.cdsSeznamZamestnancu.Active())
                    FDm.cdsSeznamZamestnancu.SetRecNo(current.row() + 1);
                ZobrazAktualniZamestnance();
            });
    connect(&FDm.dsSeznamZamestnancu, &QAbstractItemModel::modelReset, this,
            &TformImportDotaznikPDF::NastavSirkySloupcu);
    connect(&FDm.dsSeznamZamestnancu, &QAbstractItemModel::modelReset, this,
            &TformImportDotaznikPDF::NastavAktualniRadek);
    FormCreate(std::move(predani));
    NastavAktualniRadek();
}

TformImportDotaznikPDF::~TformImportDotaznikPDF() = default;

void TformImportDotaznikPDF::FormCreate(TDosBoxOptions predani)
{
    // A run killed before its end left its private folder of answers behind.
    TDocasnaSlozka::SmazPozustatky();
    FCestaParamWin = ProgramFolder() + "paramwin.000";
    if (!predani.IsDosBox)
        predani.IsDosBox = FDm.SParametrem();
    if (!predani.ShowError)
        predani.ShowError = [this](const std::exception& e) {
            UserDialogs().ShowException(this, DescribeException(e, "UdalostTimer"));
        };
    FSpravaDosBox = CreateSpravaDosBox(this, std::move(predani));
    FZavirani = std::make_unique<THandOffCloseGuard>(
        FSpravaDosBox, FCestaParamWin, [this](const std::string& otazka) { return dlgUkoncit(otazka); });
}

// Raising and activating the window brings it in front of the legacy application that started it.
void TformImportDotaznikPDF::FormShow()
{
    raise();
    activateWindow();
}

void TformImportDotaznikPDF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

// A field's display width counts characters, as the legacy grid does.
void TformImportDotaznikPDF::NastavSirkySloupcu()
{
    const TClientDataSet& cds = FDm.cdsSeznamZamestnancu;
    if (!cds.Active())
        return;
    const int znak = dbgSeznamZamestnancu->fontMetrics().averageCharWidth();
    for (int sloupec = 0; sloupec < FDm.dsSeznamZamestnancu.columnCount(); ++sloupec) {
        const TField* pole = cds.FindField(FDm.dsSeznamZamestnancu.NazevPole(sloupec));
        if (pole && pole->DisplayWidth() > 0)
            dbgSeznamZamestnancu->setColumnWidth(sloupec, pole->DisplayWidth() * znak + 2 * znak);
    }
}

void TformImportDotaznikPDF::NastavAktualniRadek()
{
    const TClientDataSet& cds = FDm.cdsSeznamZamestnancu;
    const int radek = cds.Active() ? cds.RecNo() - 1 : -1;
    if (radek >= 0 && radek < FDm.dsSeznamZamestnancu.rowCount()) {
        const QSignalBlocker blokace(dbgSeznamZamestnancu->selectionModel());
        dbgSeznamZamestnancu->selectionModel()->setCurrentIndex(FDm.dsSeznamZamestnancu.index(radek, 0),
                                                                QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
    }
    ZobrazAktualniZamestnance();
}

void TformImportDotaznikPDF::ZobrazAktualniZamestnance()
{
    const TClientDataSet& cds = FDm.cdsSeznamZamestnancu;
    const bool radek = cds.Active() && !cds.IsEmpty() && !cds.Eof();
    const auto text = [&](const char* pole) {
        const TField* field = radek ? cds.FindField(pole) : nullptr;
        return field ? QString::fromStdString(field->AsString()) : QString();
    };
    edCisPrac->setText(text("CisPrac"));
    edPriJmeno->setText(text("PriJmeno"));
    edSouborPDF->setText(text("DotaznikPDF"));
}

void TformImportDotaznikPDF::dbgSeznamZamestnancuTitleClick(int column)
{
    RunShowingExceptions(this, "dbgSeznamZamestnancuTitleClick", [&] {
        const std::string pole = FDm.dsSeznamZamestnancu.NazevPole(column);
        if (!pole.empty())
            FDm.TrideniZamestnanci(pole);
    });
}

void TformImportDotaznikPDF::btnVyberPDFClick()
{
    RunShowingExceptions(this, "btnVyberPDFClick", [&] {
        const QStringList soubory = dlgNactiPDF(this);
        if (soubory.isEmpty())
            return;
        TClientDataSet& cds = FDm.cdsSeznamZamestnancu;
        cds.Edit();
        cds.FieldByName("DotaznikPDF")->SetAsString(soubory.front().toStdString());
        cds.Post();
        FDm.dsSeznamZamestnancu.Obnov();
    });
}

void TformImportDotaznikPDF::btnZpracujDotaznikyClick()
{
    RunShowingExceptions(this, "btnZpracujDotaznikyClick", [&] { ZpracujDotazniky(); });
}

void TformImportDotaznikPDF::ZpracujDotazniky()
{
    const TSeznamZamestnancu dokumenty = FDm.SeznamDokumentu();
    TSeznamUdajeZam udaje;
    {
        TThreadDotazniky vlakno(FCtecka);
        vlakno.SetSeznamZamestnancu(&dokumenty);
        vlakno.SetSeznamUdajeZam(&udaje);
        TformPrubeh prubeh(this);
        prubeh.SetVlakno(&vlakno);
        prubeh.SetPopis("Zpracování dotazníků PDF zaměstnanců");
        prubeh.exec();
        // The results belong to the worker until it has ended.
        vlakno.wait();
    }
    // A second run would file the same questionnaires again.
    btnVyberPDF->setEnabled(false);
    btnZpracujDotazniky->setEnabled(false);

    auto vystup =
        std::make_shared<TExportDral<TDralExportUdajeZam>>("Brasenol.000", fsIndexAno, fsPrazdnyAno, false);
    TTransferUdajeZam(udaje, vystup).Execute();
    UserDialogs().ShowMessage(this, "Zpracování dotazníků skončeno");
    PredPredanim();
    FSpravaDosBox->Execute(FCestaParamWin, true);
}

void TformImportDotaznikPDF::PredPredanim()
{
    // The chosen paths are kept for the next start; the legacy application may read the list as soon as
    // the hand-off lets it go on.
    RunShowingExceptions(this, "UlozSeznam", [&] { FDm.UlozSeznam(); });
    btnVyberPDF->setEnabled(false);
    btnZpracujDotazniky->setEnabled(false);
}

void TformImportDotaznikPDF::closeEvent(QCloseEvent* event)
{
    if (!FSpravaDosBox->IsSpusteno())
        PredPredanim();
    if (FZavirani->CanClose())
        event->accept();
    else
        event->ignore();
}
