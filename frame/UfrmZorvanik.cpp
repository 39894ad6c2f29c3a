#include "frame/UfrmZorvanik.h"

#include "frame/TCzechUi.h"
#include "frame/TZamekDatFormulare.h"
#include "frame/UParametrINI.h"
#include "frame/UThreadPoslatMail.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/files/PrivateFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The form resource gives font heights in pixels (Tahoma 8 pt is -11 at 96 dots per inch).
QFont FormFont(int pixelHeight, bool bold = false)
{
    QFont font = CzechFont(TfrmZorvanik::FontFamily());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// The form resource's places, grown where the font needs more room than the resource's font did (the line of
// a 16 pixel font, accents counted, may be taller than the resource's 19 pixels).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font,
                  bool wordWrap = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    GiveAccentRoom(*label);
    label->setWordWrap(wordWrap);
    if (wordWrap) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        geometry.setHeight(std::max(geometry.height(), label->heightForWidth(geometry.width())));
    } else {
        geometry.setSize(geometry.size().expandedTo(label->sizeHint()));
    }
    label->setGeometry(geometry);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Enter presses the focused button, as on the legacy window, not only the space bar.
    button->setAutoDefault(true);
    return button;
}

} // namespace

QString TfrmZorvanik::FontFamily()
{
    static const QString family = [] {
        if (FontFamilyInstalled("Tahoma"))
            return QString("Tahoma");
        // Wine's Tahoma has Tahoma's metrics; Debian installs it outside the font path.
        for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            if (QFile::exists(file))
                QFontDatabase::addApplicationFont(file);
        if (FontFamilyInstalled("Tahoma"))
            return QString("Tahoma");
        return QString("Liberation Sans");
    }();
    return family;
}

TfrmZorvanik::TfrmZorvanik(const std::string& CestaINI, QWidget* parent)
    : QWidget(parent), dlgUlozXML{"dlgUlozXML", "Format XML (*.xml)|*.xml", "xml",
                                  "Uložení formuláře ve formátu XML"},
      dlgUlozZIP{"dlgUlozZIP", "Format ZIP (*.zip)|*.zip", "zip", "Uložení formuláře ve formátu XML"},
      FCestaINI(CestaINI)
{
    setObjectName("frmZorvanik");
    setWindowTitle("Tiskový formulář");
    setFont(FormFont(11));
    resize(385, 280);

    labNazevFormulare =
        MakeLabel(this, "labNazevFormulare", "Zkouška názvu formuláře", {24, 24, 178, 19}, FormFont(16));
    labPoznamka = MakeLabel(this, "labPoznamka", "Poznámka:", {24, 192, 91, 19}, FormFont(16, true));
    labTextPoznamky = MakeLabel(this, "labTextPoznamky",
                                "Cesta k uloženému souboru se automaticky ukládá do schránky, ze které jí "
                                "můžete vložit do formuláře pomocí CTRL+ V",
                                {24, 217, 317, 48}, FormFont(13), true);

    btnTisk = MakeButton(this, "btnTisk", "Tisk formuláře", {64, 112, 97, 41});
    btnUlozit = MakeButton(this, "btnUlozit", "Uložit", {264, 81, 97, 41});
    btnEMail = MakeButton(this, "btnEMail", "Email", {264, 128, 97, 41});
    btnKopie = MakeButton(this, "btnKopie", "Kopie dat", {264, 175, 97, 41});
    setTabOrder(btnTisk, btnUlozit);
    setTabOrder(btnUlozit, btnEMail);
    setTabOrder(btnEMail, btnKopie);

    connect(btnTisk, &QPushButton::clicked, this, &TfrmZorvanik::btnTiskClick);
    connect(btnUlozit, &QPushButton::clicked, this, &TfrmZorvanik::btnUlozitClick);
    connect(btnEMail, &QPushButton::clicked, this, &TfrmZorvanik::btnEMailClick);
    connect(btnKopie, &QPushButton::clicked, this, &TfrmZorvanik::btnKopieClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TfrmZorvanik::~TfrmZorvanik()
{
    FormDestroy();
}

void TfrmZorvanik::FormCreate()
{
    RunShowingExceptions(this, "FormCreate", [this] {
        ZjistiTypFormulare();
        FSpravaForm = TFactorySpravaForm::Instance().CreateSpravaForm(FTypFormulare, FCestaINI, this);
    });
}

void TfrmZorvanik::ZjistiTypFormulare()
{
    const TParametrINI parametr(FCestaINI);
    FTypFormulare = parametr.TypFormulare();
}

void TfrmZorvanik::FormDestroy()
{
    // The manager goes first (a manager may hand its data over as it ends), then the data sets.
    std::unique_ptr<TSpravaFormAbstract> sprava = std::move(FSpravaForm);
    RunShowingExceptions(this, "FormDestroy", [&sprava] { sprava.reset(); });
    while (!FKomponenty.empty())
        FKomponenty.pop_back();
}

bool TfrmZorvanik::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TfrmZorvanik::FormActivate()
{
    // Message boxes, the preview and the designer re-activate the window; the set-up runs once.
    if (FNastaveno)
        return;
    FNastaveno = true;
    // Without a manager (its creation was already reported) there is nothing to set up.
    FNastaveniUspelo = FSpravaForm && RunShowingExceptions(this, "FormActivate", [this] {
                           Sprava().ZpracujINI();
                           const std::vector<std::string> soubory = Sprava().SouboryDat();
                           // Another user's link at a data file's name is refused before the folder it leads
                           // to is locked.
                           for (const std::string& soubor : soubory)
                               ResolveDataPath(FindFileIgnoringCase(soubor).value_or(soubor));
                           Vlastni(std::make_unique<TZamekDatFormulare>(soubory, FTypFormulare));
                           Sprava().NastavFormular();
                       });
    // Copies of data sets that never opened are not offered, whatever "Editovat" says; the resource's
    // sample title would pass for the form's own.
    if (!FNastaveniUspelo) {
        btnKopie->setVisible(false);
        // Nothing to print, save or mail: the buttons say so before they are pressed.
        for (QPushButton* tlacitko : {btnTisk, btnUlozit, btnEMail})
            tlacitko->setEnabled(false);
        labNazevFormulare->clear();
    }
    emit nastaveniDokonceno();
}

TSpravaFormAbstract& TfrmZorvanik::Sprava() const
{
    if (!FSpravaForm)
        throw Exception("Správa formuláře nebyla vytvořena");
    return *FSpravaForm;
}

TSpravaFormAbstract& TfrmZorvanik::SpravaSDaty() const
{
    if (!FNastaveniUspelo)
        throw Exception("Data formuláře nejsou otevřena");
    return Sprava();
}

void TfrmZorvanik::NastavNazevFormulare(const std::string& nazev)
{
    // The title keeps within the window and above the buttons: on one line, else wrapped, else (longer
    // than two lines hold) cut with an ellipsis and shown whole as the tooltip.
    const QString titulek = Q(nazev);
    const int sirka = width() - 2 * labNazevFormulare->x();
    const int vyska = std::min(btnUlozit->y(), btnTisk->y()) - 4 - labNazevFormulare->y();
    labNazevFormulare->setToolTip({});
    labNazevFormulare->setWordWrap(false);
    labNazevFormulare->setText(titulek);
    if (labNazevFormulare->sizeHint().width() <= sirka) {
        labNazevFormulare->adjustSize();
        return;
    }
    labNazevFormulare->setWordWrap(true);
    labNazevFormulare->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (const int potreba = labNazevFormulare->heightForWidth(sirka); potreba <= vyska) {
        labNazevFormulare->resize(sirka, potreba);
        return;
    }
    labNazevFormulare->setWordWrap(false);
    const QMargins okraje = labNazevFormulare->contentsMargins();
    labNazevFormulare->setText(labNazevFormulare->fontMetrics().elidedText(
        titulek, Qt::ElideRight, sirka - okraje.left() - okraje.right() - 2 * labNazevFormulare->margin()));
    labNazevFormulare->setToolTip(titulek);
    labNazevFormulare->resize(sirka, labNazevFormulare->sizeHint().height());
}

void TfrmZorvanik::PresmerujUlozitNaZIP()
{
    disconnect(btnUlozit, &QPushButton::clicked, this, nullptr);
    connect(btnUlozit, &QPushButton::clicked, this, &TfrmZorvanik::btnUlozitZIPClick);
}

void TfrmZorvanik::btnTiskClick()
{
    RunShowingExceptions(this, "btnTiskClick", [this] { SpravaSDaty().Tisk(); });
}

void TfrmZorvanik::btnUlozitClick()
{
    UlozPresDialog(dlgUlozXML, "btnUlozitClick");
}

void TfrmZorvanik::btnUlozitZIPClick()
{
    UlozPresDialog(dlgUlozZIP, "btnUlozitZIPClick");
}

void TfrmZorvanik::UlozPresDialog(const TSaveDialogSpec& dialog, const char* operation)
{
    RunShowingExceptions(this, operation, [&] {
        // The form's own file name is proposed ("DPH.xml", "JMHZ.zip").
        TSaveDialogSpec navrh = dialog;
        if (!FTypFormulare.empty())
            navrh.FileName = FTypFormulare + "." + dialog.DefaultExt;
        if (const std::optional<std::string> soubor = UserDialogs().Save(this, navrh)) {
            // The clipboard names only a file that was filed: a clerk pastes it into the authority's portal,
            // so until this save has passed its check it holds no path, neither this one nor an earlier one.
            QGuiApplication::clipboard()->clear();
            // A file the schema refused, or could not check, has had its message: no success word after it.
            if (!SpravaSDaty().Uloz(*soubor))
                return;
            QGuiApplication::clipboard()->setText(Q(*soubor));
        }
        UserDialogs().ShowMessage(this, "HOTOVO");
    });
}

void TfrmZorvanik::btnEMailClick()
{
    RunShowingExceptions(this, "btnEMailClick", [this] {
        TSpravaFormAbstract& sprava = SpravaSDaty();
        // A fresh folder of the clerk's own per mail: the mail client may read the file only when the mail is
        // sent, and no other window, firm or clerk may have replaced it by then.
        const TPrivateFolder slozka("posta");
        const std::string priloha = slozka.Path() + FTypFormulare + sprava.PriponaPrilohy();
        // As for "Uložit": the clipboard names the file once it passed its check or the mail client took it.
        QGuiApplication::clipboard()->clear();
        const bool platny = sprava.Uloz(priloha);
        if (platny)
            QGuiApplication::clipboard()->setText(Q(priloha));
        // A file the authority's schema refuses goes out only when the user says so; it stays saved.
        if (!platny) {
            if (!UserDialogs().Ask(
                    this,
                    "Soubor " + priloha +
                        " neprošel kontrolou podle schématu úřadu. Přesto jej odeslat e-mailem?",
                    false))
                return;
            // Once it is to leave, the manager keeps with it what it keeps with a valid filing.
            sprava.OdeslatPresto(priloha);
        }
        auto thread = std::make_unique<TThreadPoslatMail>();
        thread->SetSubjekt(sprava.SubjektMailu());
        thread->SetTeloMailu(sprava.TeloMailu());
        thread->SetCestaSouboru(priloha);
        // The message is shown on the window's thread; the application object outlives the window.
        thread->SetOnChyba([okno = QPointer<TfrmZorvanik>(this)](const std::string& zprava) {
            QMetaObject::invokeMethod(
                qApp, [okno, zprava] { UserDialogs().ShowMessage(okno, zprava); }, Qt::QueuedConnection);
        });
        // A file sent all the same is named once the mail client took it, unless the clipboard has been
        // given something else meanwhile.
        if (!platny)
            thread->SetOnPrevzato([priloha] {
                QMetaObject::invokeMethod(
                    qApp,
                    [priloha] {
                        if (QGuiApplication::clipboard()->text().isEmpty())
                            QGuiApplication::clipboard()->setText(Q(priloha));
                    },
                    Qt::QueuedConnection);
            });
        TThreadPoslatMail::Start(std::move(thread));
    });
}

void TfrmZorvanik::btnKopieClick()
{
    RunShowingExceptions(this, "btnKopieClick", [this] {
        SpravaSDaty().KopieDat();
        UserDialogs().ShowMessage(this, "HOTOVO");
    });
}
