/*
 * The progress dialog of a worker run. Its first showing or activation connects the worker's
 * signals as queued connections and starts it. The step count sets the bar's maximum, each step's
 * start shows "n z N" with an optional description, and each finished step moves the bar one
 * further. The end signal accepts the dialog. An error signal holds the worker until the message
 * is dismissed. Escape and closing the window are refused while the worker runs.
 */
#include "importers/questionnaire/frmPrubeh.h"

#include "frame/TCzechUi.h"
#include "frame/TUserDialogs.h"
#include "importers/questionnaire/UThreadPrubeh.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>

TformPrubeh::TformPrubeh(QWidget* owner) : QDialog(owner)
{
    setObjectName("formPrubeh");
    setWindowTitle(QString::fromUtf8("Průběh operace"));
    setFixedSize(578, 100);
    setFont(CzechFont("Tahoma", 8));
    labPopis = new QLabel(this);
    labPopis->setObjectName("labPopis");
    labPopis->move(8, 32);
    pbPrubeh = new QProgressBar(this);
    pbPrubeh->setObjectName("pbPrubeh");
    pbPrubeh->setGeometry(8, 48, 562, 25);
    pbPrubeh->setMinimum(0);
    // With minimum and maximum both 0, QProgressBar shows a busy indicator until PocetKroku sets
    // the real step count.
    pbPrubeh->setMaximum(0);
    pbPrubeh->setValue(0);
    labKrok = new QLabel(this);
    labKrok->setObjectName("labKrok");
    labKrok->setGeometry(8, 76, 562, 18);
}

void TformPrubeh::SetPopis(const std::string& popis)
{
    labPopis->setText(QString::fromStdString(popis));
    labPopis->adjustSize();
}

// Qt has no activation event it delivers reliably on every platform (offscreen has none): the first
// showing counts as the first activation as well.
void TformPrubeh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

bool TformPrubeh::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TformPrubeh::FormActivate()
{
    // Activations after an error message must not start a second worker.
    if (FAktivni || !FVlakno)
        return;
    // Both showEvent and WindowActivate call this, often for the same showing; setting the flag
    // before starting means only the first call connects the signals and starts the thread.
    FAktivni = true;
    pbPrubeh->setMinimum(0);
    pbPrubeh->setValue(0);
    connect(FVlakno, &TThreadPrubeh::onPocetKroku, this, &TformPrubeh::PocetKroku, Qt::QueuedConnection);
    connect(FVlakno, &TThreadPrubeh::onZacatekKroku, this, &TformPrubeh::ZacatekKroku, Qt::QueuedConnection);
    connect(FVlakno, &TThreadPrubeh::onDalsiKrok, this, &TformPrubeh::DalsiKrok, Qt::QueuedConnection);
    connect(FVlakno, &TThreadPrubeh::onKonecVlakna, this, &TformPrubeh::KonecVlakna, Qt::QueuedConnection);
    // The worker waits until the user has closed the message.
    connect(FVlakno, &TThreadPrubeh::onChybaVeVlakne, this, &TformPrubeh::ZobrazChybu,
            Qt::BlockingQueuedConnection);
    FVlakno->start();
}

void TformPrubeh::PocetKroku(TThreadPrubeh* sender)
{
    pbPrubeh->setMaximum(sender->PocetKroku());
}

void TformPrubeh::ZacatekKroku(TThreadPrubeh* sender, int krok)
{
    // krok counts from zero, so step 0 of 5 shows "1 z 5"; the description is appended only when
    // one is set and it returns a non-empty text.
    QString text = QString("%1 z %2").arg(krok + 1).arg(sender->PocetKroku());
    if (FPopisKroku)
        if (const QString popis = FPopisKroku(krok); !popis.isEmpty())
            text += ": " + popis;
    labKrok->setText(text);
}

void TformPrubeh::DalsiKrok(TThreadPrubeh*)
{
    pbPrubeh->setValue(pbPrubeh->value() + 1);
}

void TformPrubeh::KonecVlakna(TThreadPrubeh*)
{
    // The flag makes BeziVlakno false, so reject and closeEvent no longer refuse once the worker
    // has finished.
    FKonec = true;
    accept();
}

void TformPrubeh::ZobrazChybu(TThreadPrubeh* sender)
{
    UserDialogs().ShowMessage(this, sender->ChybovaZprava());
}

bool TformPrubeh::BeziVlakno() const
{
    // False before the first activation, so a dialog whose worker never started can still be
    // closed.
    return FAktivni && !FKonec;
}

void TformPrubeh::reject()
{
    if (!BeziVlakno())
        QDialog::reject();
}

void TformPrubeh::closeEvent(QCloseEvent* event)
{
    if (BeziVlakno())
        event->ignore();
    else
        QDialog::closeEvent(event);
}
