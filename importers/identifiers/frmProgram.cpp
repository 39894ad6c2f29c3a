#include "importers/identifiers/frmProgram.h"

#include "frame/TCzechUi.h"
#include "frame/TUserDialogs.h"
#include "importers/identifiers/UExportIDCSSZ.h"
#include "importers/identifiers/UImportCSV.h"
#include "importers/identifiers/UImportIDCSSZ.h"
#include "importers/identifiers/UTransferIDCSSZ.h"
#include "legacydb/THandOffCloseGuard.h"
#include "legacydb/UExportDral.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>

TformProgram::TformProgram(QWidget* parent, TDosBoxOptions dosBoxOptions) : QWidget(parent)
{
    setObjectName("formProgram");
    setWindowTitle("Import ID zaměstnanců - ČSSZ");
    setFont(CzechFont("Segoe UI", 9));
    resize(604, 167);

    labSouborExcel = new QLabel("Importovaný soubor", this);
    labSouborExcel->setObjectName("labSouborExcel");
    labSouborExcel->move(24, 21);
    labSouborExcel->adjustSize();

    edSouborCSV = new QLineEdit(this);
    edSouborCSV->setObjectName("edSouborCSV");
    edSouborCSV->setGeometry(24, 40, 489, 23);

    btnVyberSoubor = new QToolButton(this);
    btnVyberSoubor->setObjectName("btnVyberSoubor");
    btnVyberSoubor->setGeometry(512, 40, 23, 22);
    btnVyberSoubor->setText("…");

    btnStart = new QPushButton("Start", this);
    btnStart->setObjectName("btnStart");
    btnStart->setGeometry(265, 113, 75, 25);
    // Enter presses the focused button, and in the path field starts the import.
    btnStart->setAutoDefault(true);

    // Started from its menu entry rather than by the payroll application: say where the import goes.
    if (!dosBoxOptions.IsDosBox.value_or(QCoreApplication::arguments().size() > 1)) {
        labBezParametru = new QLabel(
            QString::fromStdString("Program obvykle spouští mzdová aplikace. Spuštěn bez parametru zapíše "
                                   "identifikátory do souboru idcssz.000 ve složce programu " +
                                   ProgramFolder() + "."),
            this);
        labBezParametru->setObjectName("labBezParametru");
        labBezParametru->setWordWrap(true);
        labBezParametru->setGeometry(24, 70, 556, labBezParametru->heightForWidth(556));
    }

    connect(btnVyberSoubor, &QToolButton::clicked, this, &TformProgram::btnVyberSouborClick);
    connect(btnStart, &QPushButton::clicked, this, &TformProgram::btnStartClick);
    connect(edSouborCSV, &QLineEdit::returnPressed, btnStart, &QPushButton::click);

    dlgVyberSoubor = [](QWidget* owner) -> std::optional<QString> {
        QFileDialog dialog(owner);
        dialog.setObjectName("dlgVyberSoubor");
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter("Soubory CSV (*.CSV *.csv)");
        dialog.setDefaultSuffix("csv");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };

    ZkontrolujSlozkuProgramu();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate(std::move(dosBoxOptions));
}

std::string TformProgram::ZpravaSlozkaBezZapisu(const std::string& SlozkaProgramu)
{
    return "Do složky programu " + SlozkaProgramu +
           " nemůžete zapisovat, a Toraveln do ní zapisuje identifikátory (idcssz.000) a předání řízení "
           "mzdové aplikaci (paramwin.000). Z této instalace proto import provést nelze. Požádejte "
           "správce počítače o instalaci programů pro Vašeho uživatele (do Vaší domovské složky) a "
           "spouštějte "
           "Toraveln z ní.";
}

void TformProgram::ZkontrolujSlozkuProgramu()
{
    const std::string slozka = ProgramFolder();
    if (CanWriteFolder(slozka))
        return;
    // Said before a file is chosen: the import would otherwise fail only at its very end.
    const QString zprava = QString::fromStdString(ZpravaSlozkaBezZapisu(slozka));
    labSlozkaProgramu = new QLabel(zprava, this);
    labSlozkaProgramu->setObjectName("labSlozkaProgramu");
    labSlozkaProgramu->setWordWrap(true);
    if (labBezParametru)
        labBezParametru->hide();
    labSlozkaProgramu->setGeometry(24, 70, 556, labSlozkaProgramu->heightForWidth(556));
    btnStart->move(btnStart->x(), labSlozkaProgramu->geometry().bottom() + 12);
    resize(width(), std::max(height(), btnStart->geometry().bottom() + 30));
    for (QWidget* prvek : std::initializer_list<QWidget*>{edSouborCSV, btnVyberSoubor, btnStart})
        prvek->setEnabled(false);
    // Queued, so that the message comes over the shown window (and to an unattended run's record).
    QTimer::singleShot(0, this, [this, zprava] { UserDialogs().ShowMessage(this, zprava.toStdString()); });
}

TformProgram::~TformProgram() = default;

void TformProgram::FormCreate(TDosBoxOptions dosBoxOptions)
{
    FCestaParamWin = ProgramFolder() + "paramwin.000";
    // A failed hand-off is reported as every other error of the program, also to an unattended run.
    if (!dosBoxOptions.ShowError)
        dosBoxOptions.ShowError = [this](const std::exception& e) {
            UserDialogs().ShowException(this, DescribeException(e, "UdalostTimer"));
        };
    FSpravaDosBox = CreateSpravaDosBox(this, std::move(dosBoxOptions));
    FCloseGuard = std::make_unique<THandOffCloseGuard>(
        FSpravaDosBox, FCestaParamWin, [this](const std::string& otazka) {
            return QMessageBox::question(this, windowTitle(), QString::fromStdString(otazka)) ==
                   QMessageBox::Yes;
        });
}

void TformProgram::btnVyberSouborClick()
{
    if (const std::optional<QString> soubor = dlgVyberSoubor(this))
        edSouborCSV->setText(*soubor);
}

void TformProgram::btnStartClick()
{
    // A hand-off already under way (after a close) has told the legacy application its outcome.
    if (FSpravaDosBox->IsSpusteno())
        return;
    // No path yet: ask for the file rather than fail on an empty name.
    if (edSouborCSV->text().trimmed().isEmpty()) {
        btnVyberSouborClick();
        if (edSouborCSV->text().trimmed().isEmpty())
            return;
    }
    int zapsano = 0;
    const bool importovano = RunShowingExceptions(this, "btnStartClick", [&] {
        TTransferIDCSSZ transfer(
            std::make_shared<TImportCSV<TImportIDCSSZ>>(edSouborCSV->text().toStdString(), 1, TEncoding::UTF8,
                                                        ';'),
            std::make_shared<TExportDral<TDralExportIDCSSZ>>("idcssz.000", fsIndexNe, fsPrazdnyAno, false));
        zapsano = transfer.Execute();
    });
    if (!importovano)
        return;
    if (zapsano == 0) {
        UserDialogs().ShowMessage(this,
                                  "CSV neobsahuje žádný řádek s identifikátory; soubor idcssz.000 se nemění");
        return;
    }
    // The hand-off may wait for the legacy application for a while: a second import must not start.
    btnStart->setEnabled(false);
    UserDialogs().ShowMessage(this, "Import ID ČSSZ - HOTOVO");
    FSpravaDosBox->Execute(FCestaParamWin, true);
}

void TformProgram::closeEvent(QCloseEvent* event)
{
    FormClose(event);
}

void TformProgram::FormClose(QCloseEvent* event)
{
    if (FCloseGuard->CanClose()) {
        event->accept();
        return;
    }
    // The hand-off now waits with its outcome fixed; an import would no longer reach the legacy application.
    if (FSpravaDosBox->IsSpusteno())
        btnStart->setEnabled(false);
    event->ignore();
}
