/*
 * Shows the employee list in a read-only grid, with the current employee's number, name and PDF
 * path in read-only edits, and offers buttons to choose a questionnaire and to process all chosen
 * ones. Processing reads the questionnaires on a TThreadDotazniky under a TformPrubeh progress
 * window and asks the clerk about each pairing mismatch. It then writes the remaining data to
 * Brasenol.000, saves the list and hands control off through paramwin.000. Grid selection and the
 * data set's current record are kept in step both ways, and a THandOffCloseGuard decides whether
 * the window may close.
 */
#include "importers/questionnaire/frmProgram.h"

#include "frame/TCzechUi.h"
#include "frame/TUserDialogs.h"
#include "importers/questionnaire/UExportUdajeZam.h"
#include "importers/questionnaire/UKontrolaParovani.h"
#include "importers/questionnaire/UThreadDotazniky.h"
#include "importers/questionnaire/UTransferUdajeZam.h"
#include "importers/questionnaire/UdmData.h"
#include "importers/questionnaire/frmPrubeh.h"
#include "legacydb/THandOffCloseGuard.h"
#include "legacydb/UExportDral.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

TformImportDotaznikPDF::TformImportDotaznikPDF(TdmData& dm, TDosBoxOptions predani, QWidget* parent)
    : QWidget(parent), FDm(dm), FCtecka(CteckaVeSlozceProgramu())
{
    setObjectName("formImportDotaznikPDF");
    setWindowTitle(QString::fromUtf8("Import dotazníků PDF"));
    // The resource's size; VejdiSeNaObrazovku may shrink it.
    resize(1228, 832);
    setFont(CzechFont("Segoe UI", 9));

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
    // Nothing is edited in the grid: the only change the window makes is the PDF path, through
    // btnVyberPDF.
    dbgSeznamZamestnancu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSeznamZamestnancu->setModel(&FDm.dsSeznamZamestnancu);
    seznam->addWidget(dbgSeznamZamestnancu, 1);
    paUdajeZamestnance = new QWidget(paSeznamZamestnancu);
    paUdajeZamestnance->setObjectName("paUdajeZamestnance");
    paUdajeZamestnance->setFixedHeight(187);
    seznam->addWidget(paUdajeZamestnance);

    // Layouts in place of the resource's fixed positions: the window shrinks to small and scaled screens
    // and the buttons stay at its right edge.
    const auto popisek = [this](const char* jmeno, const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), paUdajeZamestnance);
        label->setObjectName(jmeno);
        return label;
    };
    const auto editace = [this](const char* jmeno) {
        auto* edit = new QLineEdit(paUdajeZamestnance);
        edit->setObjectName(jmeno);
        edit->setReadOnly(true);
        return edit;
    };
    labCisPrac = popisek("labCisPrac", "Číslo pracovníka");
    edCisPrac = editace("edCisPrac");
    edCisPrac->setFixedWidth(121);
    labPriJmeno = popisek("labPriJmeno", "Příjmení, Jméno");
    edPriJmeno = editace("edPriJmeno");
    labSouborPDF = popisek("labSouborPDF", "Soubor dotazníku PDF");
    edSouborPDF = editace("edSouborPDF");
    btnVyberPDF = new QPushButton(QString::fromUtf8("Výběr PDF"), paUdajeZamestnance);
    btnVyberPDF->setObjectName("btnVyberPDF");
    btnVyberPDF->setFixedSize(107, 97);
    auto* udaje = new QGridLayout(paUdajeZamestnance);
    udaje->setContentsMargins(40, 30, 40, 30);
    udaje->setHorizontalSpacing(63);
    udaje->addWidget(labCisPrac, 0, 0);
    udaje->addWidget(edCisPrac, 1, 0);
    udaje->addWidget(labPriJmeno, 0, 1);
    udaje->addWidget(edPriJmeno, 1, 1);
    // The path's title and edit span the first two columns, and the button spans rows 1 to 3 of
    // the third column.
    udaje->addWidget(labSouborPDF, 2, 0, 1, 2, Qt::AlignBottom);
    udaje->addWidget(edSouborPDF, 3, 0, 1, 2);
    udaje->addWidget(btnVyberPDF, 1, 2, 3, 1, Qt::AlignTop);
    // Only the name column grows with the window.
    udaje->setColumnStretch(1, 1);

    btnZpracujDotazniky = new QPushButton(QString::fromUtf8("Zpracuj dotazníky"), paKonec);
    btnZpracujDotazniky->setObjectName("btnZpracujDotazniky");
    btnZpracujDotazniky->setMinimumSize(123, 67);
    auto* konec = new QHBoxLayout(paKonec);
    konec->setContentsMargins(16, 14, 65, 22);
    konec->addStretch(1);
    konec->addWidget(btnZpracujDotazniky);
    // Enter presses the focused button.
    btnVyberPDF->setAutoDefault(true);
    btnZpracujDotazniky->setAutoDefault(true);

    dlgNactiPDF = [](QWidget* parent) {
        QFileDialog dialog(parent);
        dialog.setObjectName("dlgNactiPDF");
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilter("PDF soubor (*.pdf)");
        dialog.setDefaultSuffix("pdf");
        dialog.setSizeGripEnabled(true);
        // Several files may be chosen, but btnVyberPDFClick stores only the first.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };
    dlgUkoncit = [this](const std::string& otazka) {
        return QMessageBox::question(this, windowTitle(), QString::fromStdString(otazka)) == QMessageBox::Yes;
    };

    // No is the default button, so Enter leaves a doubtful questionnaire out.
    dlgPotvrditNesoulad = [this](const std::string& otazka) {
        return QMessageBox::question(this, windowTitle(), QString::fromStdString(otazka),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };

    connect(btnVyberPDF, &QPushButton::clicked, this, &TformImportDotaznikPDF::btnVyberPDFClick);
    connect(btnZpracujDotazniky, &QPushButton::clicked, this,
            &TformImportDotaznikPDF::btnZpracujDotaznikyClick);
    connect(dbgSeznamZamestnancu->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TformImportDotaznikPDF::dbgSeznamZamestnancuTitleClick);
    connect(dbgSeznamZamestnancu->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Grid rows count from 0 and RecNo from 1, so row 0 is record 1.
                if (current.isValid() && FDm.cdsSeznamZamestnancu.Active())
                    FDm.cdsSeznamZamestnancu.SetRecNo(current.row() + 1);
                // The edits follow even when the list is closed, and then show nothing.
                ZobrazAktualniZamestnance();
            });
    // After every reset of the model, the columns are sized again and the selection is put back on
    // the current record. Widths come first, in connection order.
    connect(&FDm.dsSeznamZamestnancu, &QAbstractItemModel::modelReset, this,
            &TformImportDotaznikPDF::NastavSirkySloupcu);
    connect(&FDm.dsSeznamZamestnancu, &QAbstractItemModel::modelReset, this,
            &TformImportDotaznikPDF::NastavAktualniRadek);
    // Needs paKonec's layout and both buttons, so it comes after they are built.
    ZkontrolujSlozkuProgramu();
    FormCreate(std::move(predani));
    // Selects the grid row of the list's current record and fills the edits from it.
    NastavAktualniRadek();
    // Comes last, so that the minimum size hint reflects the finished layouts.
    VejdiSeNaObrazovku();
}

std::string TformImportDotaznikPDF::ZpravaSlozkaBezZapisu(const std::string& SlozkaProgramu)
{
    // The message names both files the program writes into its own folder.
    return "Do složky programu " + SlozkaProgramu +
           " nemůžete zapisovat, a Quenrith do ní zapisuje údaje zaměstnanců (Brasenol.000) a předání řízení "
           "mzdové aplikaci (paramwin.000). Z této instalace proto dotazníky zpracovat nelze. Požádejte "
           "správce počítače o instalaci programů pro Vašeho uživatele (do Vaší domovské složky) a "
           "spouštějte "
           "Quenrith z ní.";
}

void TformImportDotaznikPDF::ZkontrolujSlozkuProgramu()
{
    const std::string slozka = ProgramFolder();
    // A writable folder leaves the window as built.
    if (CanWriteFolder(slozka))
        return;
    // Said before a questionnaire is chosen: the run would otherwise fail only after reading them all.
    const QString zprava = QString::fromStdString(ZpravaSlozkaBezZapisu(slozka));
    labSlozkaProgramu = new QLabel(zprava, paKonec);
    labSlozkaProgramu->setObjectName("labSlozkaProgramu");
    labSlozkaProgramu->setWordWrap(true);
    // The cast holds because paKonec's layout is the QHBoxLayout made in the constructor. At index
    // 0 the message comes before the stretch and takes the free width.
    static_cast<QHBoxLayout*>(paKonec->layout())->insertWidget(0, labSlozkaProgramu, 1);
    btnVyberPDF->setEnabled(false);
    btnZpracujDotazniky->setEnabled(false);
    // Queued, so that the message comes over the shown window (and to an unattended run's record).
    QTimer::singleShot(0, this, [this, zprava] { UserDialogs().ShowMessage(this, zprava.toStdString()); });
}

// The resource's 1228 x 832 does not fit a 1366 x 768 screen, nor 1920 x 1080 at 150 %: the window takes
// what the screen leaves, with room for its frame and title bar, and stands in its centre.
void TformImportDotaznikPDF::VejdiSeNaObrazovku()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect volno = screen->availableGeometry();
    // For example, with 1366 x 728 available the bound is 1350 x 680, so 1228 x 832 becomes 1228 x
    // 680, unless the minimum size hint asks for more.
    resize(size().boundedTo(volno.size() - QSize(16, 48)).expandedTo(minimumSizeHint()));
    // Moving by the difference of the two centres puts the window's centre on the centre of the
    // free area.
    move(volno.center() - rect().center());
}

TformImportDotaznikPDF::~TformImportDotaznikPDF() = default;

void TformImportDotaznikPDF::FormCreate(TDosBoxOptions predani)
{
    // A run killed before its end left its private folder of answers behind.
    TDocasnaSlozka::SmazPozustatky();
    // paramwin.000 lives in the program folder, which is why an unwritable folder disables
    // processing.
    FCestaParamWin = ProgramFolder() + "paramwin.000";
    // An IsDosBox the caller already set stands; otherwise it follows SParametrem.
    if (!predani.IsDosBox)
        predani.IsDosBox = FDm.SParametrem();
    // A caller's ShowError is kept; the default shows the exception over this window.
    if (!predani.ShowError)
        predani.ShowError = [this](const std::exception& e) {
            UserDialogs().ShowException(this, DescribeException(e, "UdalostTimer"));
        };
    FSpravaDosBox = CreateSpravaDosBox(this, std::move(predani));
    // The guard calls dlgUkoncit through this lambda at the moment it asks, so a dialog replaced
    // later is the one used.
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
    // A closed list has no fields to size the columns by.
    if (!cds.Active())
        return;
    const int znak = dbgSeznamZamestnancu->fontMetrics().averageCharWidth();
    for (int sloupec = 0; sloupec < FDm.dsSeznamZamestnancu.columnCount(); ++sloupec) {
        // Wide enough for the title and the values, and for the field's display width where it has one.
        dbgSeznamZamestnancu->resizeColumnToContents(sloupec);
        const TField* pole = cds.FindField(FDm.dsSeznamZamestnancu.NazevPole(sloupec));
        if (pole && pole->DisplayWidth() > 0)
            dbgSeznamZamestnancu->setColumnWidth(sloupec, std::max(dbgSeznamZamestnancu->columnWidth(sloupec),
                                                                   pole->DisplayWidth() * znak + 2 * znak));
    }
}

void TformImportDotaznikPDF::NastavAktualniRadek()
{
    const TClientDataSet& cds = FDm.cdsSeznamZamestnancu;
    const int radek = cds.Active() ? cds.RecNo() - 1 : -1;
    // A closed list gives -1 and leaves the selection as it is; the edits are filled in any case.
    if (radek >= 0 && radek < FDm.dsSeznamZamestnancu.rowCount()) {
        // Blocked so that setting the index does not come back through currentRowChanged and set
        // RecNo again.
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
    // After SeznamDokumentu the current record is past the last one, so the edits empty instead of
    // showing an employee who is no longer current.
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
        // A column without a field name leaves the order as it is.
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
        // The path goes into the current record, and Post stores it in the data set; the list file
        // itself is written by UlozSeznam.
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
    // An employee number that is not a whole number raises here, before any worker runs, and
    // RunShowingExceptions shows the error.
    const TSeznamZamestnancu dokumenty = FDm.SeznamDokumentu();
    // Nothing to file must not empty the employees' file of the legacy application.
    if (dokumenty.empty()) {
        UserDialogs().ShowMessage(this, "Žádný zaměstnanec nemá vybraný dotazník PDF; soubor Brasenol.000 se "
                                        "nemění");
        return;
    }
    TSeznamUdajeZam udaje;
    std::vector<std::string> chyby;
    {
        // The worker and the progress window live in this block, so the worker has finished and
        // both are gone before the results are used.
        TThreadDotazniky vlakno(FCtecka);
        vlakno.SetSeznamZamestnancu(&dokumenty);
        vlakno.SetSeznamUdajeZam(&udaje);
        TformPrubeh prubeh(this);
        prubeh.SetVlakno(&vlakno);
        prubeh.SetPopis("Zpracování dotazníků PDF zaměstnanců");
        // Gathered on this thread before the run. Step k maps to the CisPrac of dokumenty[k] and
        // then to its name, which is empty when the grid lacks that number.
        const std::map<int, QString> jmena = JmenaZamestnancu();
        prubeh.SetPopisKroku([&](int krok) {
            const auto jmeno = jmena.find(dokumenty.at(static_cast<std::size_t>(krok))->CisPrac);
            return jmeno == jmena.end() ? QString() : jmeno->second;
        });
        prubeh.exec();
        // The window ends before the worker only when the program is told to end: the worker stops after
        // the current questionnaire. Its error messages still reach the window while it is awaited, or it
        // would wait for them for ever.
        if (vlakno.isRunning())
            vlakno.requestInterruption();
        // The results belong to the worker until it has ended.
        while (!vlakno.wait(QDeadlineTimer(20)))
            QCoreApplication::processEvents();
        // Copied while the worker object still exists.
        chyby = vlakno.Chyby();
    }
    // A second run would file the same questionnaires again.
    btnVyberPDF->setEnabled(false);
    btnZpracujDotazniky->setEnabled(false);
    // Runs only after the worker has ended, on the results it appended; declined entries are
    // removed from udaje.
    const std::vector<std::string> odmitnute = ZkontrolujParovani(dokumenty, udaje);
    // What was left out is named in the end box: the failed questionnaires, then those the clerk declined.
    const std::string vynechane = SeznamChyb(chyby) + Seznam("Odmítnuté dotazníky", odmitnute);
    // No data is left to write; the message says whether any questionnaire was declined.
    if (udaje.empty()) {
        // The file keeps what it held; the clerk may mend the questionnaires and run again.
        UserDialogs().ShowMessage(this,
                                  std::string(odmitnute.empty() ? "Žádný dotazník se nepodařilo zpracovat"
                                                                : "Žádný dotazník nebyl zapsán") +
                                      "; soubor Brasenol.000 se nemění" + vynechane);
        // Re-enabled only here, since nothing was written.
        btnVyberPDF->setEnabled(true);
        btnZpracujDotazniky->setEnabled(true);
        return;
    }

    auto vystup =
        std::make_shared<TExportDral<TDralExportUdajeZam>>("Brasenol.000", fsIndexAno, fsPrazdnyAno, false);
    // A failure while writing raises into RunShowingExceptions. The end message, the saving and
    // the hand-off are then skipped, and both buttons stay disabled.
    TTransferUdajeZam(udaje, vystup).Execute();
    UserDialogs().ShowMessage(this, "Zpracování dotazníků skončeno" + vynechane);
    PredPredanim();
    FSpravaDosBox->Execute(FCestaParamWin, true);
}

std::string TformImportDotaznikPDF::SeznamChyb(const std::vector<std::string>& chyby)
{
    return Seznam("Nezpracované dotazníky", chyby);
}

std::string TformImportDotaznikPDF::Seznam(const std::string& nadpis, const std::vector<std::string>& radky)
{
    // Nothing to list gives an empty text, so nothing is appended to the message.
    if (radky.empty())
        return {};
    // The heading carries the count, and each line follows on a line of its own.
    std::string seznam = "\n" + nadpis + " (" + std::to_string(radky.size()) + "):";
    for (const std::string& radek : radky)
        seznam += "\n" + radek;
    return seznam;
}

std::vector<std::string> TformImportDotaznikPDF::ZkontrolujParovani(const TSeznamZamestnancu& dokumenty,
                                                                    TSeznamUdajeZam& udaje)
{
    std::vector<std::string> odmitnute;
    for (const TNesouladDotazniku& nesoulad : NajdiNesoulady(dokumenty, udaje)) {
        // Yes files the questionnaire as it is.
        if (dlgPotvrditNesoulad(nesoulad.Otazka()))
            continue;
        // Every result with that employee number is removed. Each mismatch is asked about in the
        // order NajdiNesoulady returns them.
        std::erase_if(udaje, [&](const std::unique_ptr<TUdajeZamestnance>& u) {
            return u->CisPrac == nesoulad.CisPrac;
        });
        odmitnute.push_back(nesoulad.Popis());
    }
    return odmitnute;
}

std::map<int, QString> TformImportDotaznikPDF::JmenaZamestnancu() const
{
    std::map<int, QString> jmena;
    const TDataSource& ds = FDm.dsSeznamZamestnancu;
    int cisPrac = -1;
    int priJmeno = -1;
    // Columns are found by field name, so their order in the grid does not matter.
    for (int sloupec = 0; sloupec < ds.columnCount(); ++sloupec) {
        if (ds.NazevPole(sloupec) == "CisPrac")
            cisPrac = sloupec;
        if (ds.NazevPole(sloupec) == "PriJmeno")
            priJmeno = sloupec;
    }
    // Without either column the map is empty, and the progress steps carry no names.
    if (cisPrac < 0 || priJmeno < 0)
        return jmena;
    // Keys come from the displayed text. A key that is not a number becomes 0 through
    // QString::toInt, and a repeated number keeps the last row's name.
    for (int radek = 0; radek < ds.rowCount(); ++radek)
        jmena[ds.index(radek, cisPrac).data().toString().trimmed().toInt()] =
            ds.index(radek, priJmeno).data().toString().trimmed();
    return jmena;
}

void TformImportDotaznikPDF::PredPredanim()
{
    // The chosen paths are kept for the next start; the legacy application may read the list as soon as
    // the hand-off lets it go on.
    RunShowingExceptions(this, "UlozSeznam", [&] { FDm.UlozSeznam(); });
    // A failed save is shown, but it does not stop the buttons being disabled or the hand-off that
    // follows.
    btnVyberPDF->setEnabled(false);
    btnZpracujDotazniky->setEnabled(false);
}

void TformImportDotaznikPDF::closeEvent(QCloseEvent* event)
{
    // Unless FSpravaDosBox reports IsSpusteno, the list is saved and the buttons are disabled on
    // closing.
    if (!FSpravaDosBox->IsSpusteno())
        PredPredanim();
    // The guard decides; an ignored event keeps the window open.
    if (FZavirani->CanClose())
        event->accept();
    else
        event->ignore();
}
