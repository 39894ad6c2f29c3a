/*
 * Drives the hand-off to the legacy application through repeated attempts at TSpravaParamWin's
 * write. Attempts are triggered by a file-release watch through a socket notifier and by a
 * re-check timer, until one attempt succeeds or fails. A single-shot limit timer pauses the
 * attempts to ask the user whether to wait on. FHotovo and FPtaSe are shared by every path: no
 * attempt runs once the hand-off is finished or while the question is open. Konec stops everything
 * and closes the window, and WaitUntilDone runs a nested event loop that Zastav quits.
 */
#include "legacydb/USpravaDosBox.h"

#include "legacydb/TFileReleaseWatch.h"
#include "legacydb/USpravaParamWin.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// Cap in milliseconds on the re-check interval when the watch gives no file-system signs.
constexpr int BezHlidaniMs = 100;

class TSpravaDosBox : public ISpravaDosBox
{
public:
    TSpravaDosBox(QWidget* form, TDosBoxOptions options)
        : FForm(form), FIsDosBox(options.IsDosBox.value_or(QCoreApplication::arguments().size() > 1)),
          FShowError(std::move(options.ShowError)), FAsk(std::move(options.Ask)),
          FBeforeAttempt(std::move(options.BeforeAttempt)), FWaitLimit(options.WaitLimit)
    {
        FRecheck.setInterval(options.IntervalMs);
        QObject::connect(&FRecheck, &QTimer::timeout, [this] { UdalostTimer(); });
        FLimit.setSingleShot(true);
        QObject::connect(&FLimit, &QTimer::timeout, [this] { ZeptejSe(); });
    }

    void Execute(const std::string& cestaParamWin, bool importovano) override
    {
        // Set before the by-hand branch too, so IsSpusteno is true either way.
        FSpusteno = true;
        if (!FIsDosBox) {
            Konec();
            return;
        }
        FCestaParamWin = cestaParamWin;
        FImportovano = importovano;
        FHotovo = false;
        FWatch = std::make_unique<TFileReleaseWatch>(cestaParamWin);
        // Without signs from the file system only the clock is left: the hand-off's former short step.
        if (FWatch->Handle() < 0)
            FRecheck.setInterval(std::min(FRecheck.interval(), BezHlidaniMs));
        if (FWatch->Handle() >= 0) {
            FNotifier = std::make_unique<QSocketNotifier>(FWatch->Handle(), QSocketNotifier::Read);
            QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] {
                if (FWatch->Drain())
                    UdalostTimer();
            });
        }
        Cekej();
        // The first attempt runs from the event loop, so the caller's own handling finishes first.
        QTimer::singleShot(0, &FRecheck, [this] {
            // Skipped if the hand-off ended or the question opened before the event loop got here.
            if (!FHotovo && !FPtaSe)
                UdalostTimer();
        });
    }

    bool GetHotovo() const override { return FHotovo; }
    bool IsSpusteno() const override { return FSpusteno; }

    void OverZapis(const std::string& cestaParamWin) const override
    {
        if (FIsDosBox)
            TSpravaParamWin::OverZapis(cestaParamWin);
    }

    void Abandon() override
    {
        Zastav();
        FHotovo = true;
    }

    bool WaitUntilDone(std::chrono::milliseconds limit) override
    {
        if (FHotovo)
            return true;
        QEventLoop loop;
        QTimer konec;
        konec.setSingleShot(true);
        QObject::connect(&konec, &QTimer::timeout, &loop, &QEventLoop::quit);
        // A limit beyond what a timer holds means no limit.
        if (limit.count() < std::numeric_limits<int>::max())
            konec.start(limit);
        // The outer loop's pointer is kept and restored, so nested waits work and Zastav quits
        // only the innermost loop.
        QEventLoop* predchozi = FCekani;
        FCekani = &loop;
        loop.exec();
        FCekani = predchozi;
        // When the timer runs out first, this is the current state, usually false.
        return FHotovo;
    }

private:
    void Cekej()
    {
        FRecheck.start();
        if (FNotifier)
            FNotifier->setEnabled(true);
        if (FWaitLimit.count() > 0)
            FLimit.start(FWaitLimit);
    }

    void Zastav()
    {
        FRecheck.stop();
        FLimit.stop();
        if (FNotifier)
            FNotifier->setEnabled(false);
        if (FCekani)
            FCekani->quit();
    }

    void Konec()
    {
        Zastav();
        FHotovo = true;
        if (FForm)
            FForm->close();
    }

    void UdalostTimer()
    {
        // Calls from the notifier or the timer while finished or asking are ignored.
        if (FHotovo || FPtaSe)
            return;
        if (FBeforeAttempt)
            FBeforeAttempt(++FPokus);
        try {
            TSpravaParamWin spravaParamWin(FCestaParamWin);
            spravaParamWin.Execute(FImportovano);
            // A missing or locked file leaves FHotovo false, so the timers keep trying.
            FHotovo = spravaParamWin.Hotovo();
        } catch (const std::exception& e) {
            // A file that cannot take the record will not change by itself: report it once and let the
            // program end instead of repeating the failure.
            Zastav();
            // Set before the message box, whose own event loop could otherwise run another
            // attempt.
            FHotovo = true;
            Oznam(e);
        }
        // The attempt's own opening and closing of the file are no sign of the legacy application.
        if (FWatch)
            FWatch->Drain();
        // After a reported failure this still closes the window.
        if (FHotovo)
            Konec();
    }

    void ZeptejSe()
    {
        if (FHotovo)
            return;
        // Blocks attempts that the question box's event loop could deliver.
        FPtaSe = true;
        FRecheck.stop();
        if (FNotifier)
            FNotifier->setEnabled(false);
        const bool cekat = Zeptej(OtazkaCekatDal);
        FPtaSe = false;
        // Abandon called during the question finishes the hand-off; the answer is then ignored.
        if (FHotovo)
            return;
        if (!cekat) {
            Konec();
            return;
        }
        // A yes restarts both timers, including a fresh limit, and tries at once.
        Cekej();
        UdalostTimer();
    }

    bool Zeptej(const std::string& otazka)
    {
        if (FAsk)
            return FAsk(otazka);
        return QMessageBox::question(FForm, QCoreApplication::applicationName(), QString::fromUtf8(otazka),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

    void Oznam(const std::exception& e)
    {
        if (FShowError)
            FShowError(e);
        else
            QMessageBox::critical(FForm, QCoreApplication::applicationName(), QString::fromUtf8(e.what()));
    }

    // Becomes null if the window is destroyed, so Konec never closes a deleted window.
    QPointer<QWidget> FForm;
    std::string FCestaParamWin;
    bool FImportovano = false;
    QTimer FRecheck;
    QTimer FLimit;
    std::unique_ptr<TFileReleaseWatch> FWatch;
    std::unique_ptr<QSocketNotifier> FNotifier;
    // The innermost running WaitUntilDone loop, or null when none is running.
    QEventLoop* FCekani = nullptr;
    bool FIsDosBox;
    bool FHotovo = false;
    bool FSpusteno = false;
    bool FPtaSe = false;
    std::function<void(const std::exception&)> FShowError;
    std::function<bool(const std::string&)> FAsk;
    std::function<void(int)> FBeforeAttempt;
    std::chrono::milliseconds FWaitLimit;
    // Numbers the attempts for BeforeAttempt; it is never reset.
    int FPokus = 0;
};

} // namespace

std::shared_ptr<ISpravaDosBox> CreateSpravaDosBox(QWidget* form, TDosBoxOptions options)
{
    return std::make_shared<TSpravaDosBox>(form, std::move(options));
}
