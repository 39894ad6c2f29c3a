#pragma once
// TfrmZorvanik: the program's only window; its four buttons hand the work to the form manager that the
// factory made for the parameter file's form type.
#include "frame/TUserDialogs.h"
#include "frame/USpravaFormAbstract.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

class TfrmZorvanik : public QWidget
{
    Q_OBJECT
public:
    /// CestaINI: the program's one argument, exactly as passed.
    explicit TfrmZorvanik(const std::string& CestaINI, QWidget* parent = nullptr);
    ~TfrmZorvanik() override;

    QLabel* labNazevFormulare;
    QLabel* labPoznamka;
    QLabel* labTextPoznamky;
    QPushButton* btnTisk;
    QPushButton* btnUlozit;
    QPushButton* btnEMail;
    QPushButton* btnKopie;
    const TSaveDialogSpec dlgUlozXML;
    const TSaveDialogSpec dlgUlozZIP;

    const std::string& CestaINI() const { return FCestaINI; }
    const std::string& TypFormulare() const { return FTypFormulare; }
    TSpravaFormAbstract* SpravaForm() const { return FSpravaForm.get(); }
    /// Whether the first activation has run the manager's set-up (successfully or not).
    bool NastaveniProbehlo() const { return FNastaveno; }
    /// Whether that set-up succeeded; until it has, every button refuses to reach the manager's data.
    bool NastaveniUspelo() const { return FNastaveniUspelo; }

    /// Shows the form's title in labNazevFormulare, widening the label to fit as the form resource's
    /// auto-sized label does.
    void NastavNazevFormulare(const std::string& nazev);
    /// Binds btnUlozit to btnUlozitZIPClick in place of btnUlozitClick (the ZIP output of a manager).
    void PresmerujUlozitNaZIP();

    /// Keeps an object that a manager creates for the window (its data sets); freed after the manager.
    template <class T> T& Vlastni(std::unique_ptr<T> object)
    {
        T& result = *object;
        FKomponenty.push_back(std::shared_ptr<void>(std::move(object)));
        return result;
    }
    /// Frees an object that Vlastni keeps, ahead of the window (a manager that frees its own data sets);
    /// nothing for an object it does not keep.
    void Uvolni(const void* object)
    {
        std::erase_if(FKomponenty, [object](const std::shared_ptr<void>& k) { return k.get() == object; });
    }

    /// The font family of the window: Tahoma where the machine has it, else a metric-compatible stand-in.
    static QString FontFamily();

signals:
    /// The first activation has run ZpracujINI and NastavFormular (or shown their error).
    void nastaveniDokonceno();

public slots:
    void FormActivate();
    void btnTiskClick();
    void btnUlozitClick();
    void btnUlozitZIPClick();
    void btnEMailClick();
    void btnKopieClick();

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void ZjistiTypFormulare();
    void UlozPresDialog(const TSaveDialogSpec& dialog, const char* operation);
    TSpravaFormAbstract& Sprava() const;
    /// The manager, once its set-up has succeeded; else "Data formuláře nejsou otevřena".
    TSpravaFormAbstract& SpravaSDaty() const;

    std::unique_ptr<TSpravaFormAbstract> FSpravaForm;
    std::string FCestaINI;
    std::string FTypFormulare;
    bool FNastaveno = false;
    bool FNastaveniUspelo = false;
    std::vector<std::shared_ptr<void>> FKomponenty;
};
