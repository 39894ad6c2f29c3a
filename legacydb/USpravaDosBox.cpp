#include "legacydb/USpravaDosBox.h"

#include "legacydb/USpravaParamWin.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class TSpravaDosBox : public ISpravaDosBox
{
public:
    TSpravaDosBox(QWidget* form, TDosBoxOptions options)
        : FForm(form), FIsDosBox(options.IsDosBox.value_or(QCoreApplication::arguments().size() > 1)),
          FShowError(std::move(options.ShowError)), FBeforeAttempt(std::move(options.BeforeAttempt))
    {
        FTimer.setInterval(options.IntervalMs);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { UdalostTimer(); });
    }

    void Execute(const std::string& cestaParamWin, bool importovano) override
    {
        FSpusteno = true;
        if (FIsDosBox) {
            FCestaParamWin = cestaParamWin;
            FImportovano = importovano;
            FHotovo = false;
            FTimer.start();
        } else {
            Konec();
        }
    }

    bool GetHotovo() const override { return FHotovo; }
    bool IsSpusteno() const override { return FSpusteno; }

    void Abandon() override
    {
        FTimer.stop();
        FHotovo = true;
    }

private:
    void Konec()
    {
        FTimer.stop();
        FHotovo = true;
        if (FForm)
            FForm->close();
    }

    void UdalostTimer()
    {
        if (FBeforeAttempt)
            FBeforeAttempt(++FPokus);
        try {
            TSpravaParamWin spravaParamWin(FCestaParamWin);
            spravaParamWin.Execute(FImportovano);
            FHotovo = spravaParamWin.Hotovo();
        } catch (const std::exception& e) {
            // A file that cannot take the record will not change by itself: report it once and let the
            // program end instead of repeating the failure every tick.
            FTimer.stop();
            FHotovo = true;
            Oznam(e);
        }
        if (FHotovo)
            Konec();
    }

    void Oznam(const std::exception& e)
    {
        if (FShowError)
            FShowError(e);
        else
            QMessageBox::critical(FForm, QCoreApplication::applicationName(), QString::fromUtf8(e.what()));
    }

    QPointer<QWidget> FForm;
    std::string FCestaParamWin;
    bool FImportovano = false;
    QTimer FTimer;
    bool FIsDosBox;
    bool FHotovo = false;
    bool FSpusteno = false;
    std::function<void(const std::exception&)> FShowError;
    std::function<void(int)> FBeforeAttempt;
    int FPokus = 0;
};

} // namespace

std::shared_ptr<ISpravaDosBox> CreateSpravaDosBox(QWidget* form, TDosBoxOptions options)
{
    return std::make_shared<TSpravaDosBox>(form, std::move(options));
}
