#include "forms/social/JMHZ/USpravaFormJMHZ.h"

#include "forms/social/JMHZ/UExportGuid.h"
#include "forms/social/JMHZ/UTransferGuid.h"
#include "frame/TUserDialogs.h"
#include "frame/UfrmZorvanik.h"
#include "legacydb/UExportDral.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <QApplication>
#include <QPushButton>

namespace {

// The legacy layer's hand-off over the window; an attempt that cannot succeed is shown like any other error.
std::shared_ptr<ISpravaDosBox> VytvorSpravuDosBox(TfrmZorvanik* Form)
{
    TDosBoxOptions volby;
    volby.WaitLimit = std::chrono::milliseconds::zero(); // the manager asks after its own limit
    volby.ShowError = [Form](const std::exception& e) {
        UserDialogs().ShowException(Form, DescribeException(e, "UdalostTimer"));
    };
    return CreateSpravaDosBox(Form, std::move(volby));
}

TSpravaFormJMHZ::TVytvorPredani& VytvorPredani()
{
    static TSpravaFormJMHZ::TVytvorPredani vytvor = VytvorSpravuDosBox;
    return vytvor;
}

} // namespace

void TSpravaFormJMHZ::SetVytvorPredani(TVytvorPredani Vytvor)
{
    VytvorPredani() = Vytvor ? std::move(Vytvor) : VytvorSpravuDosBox;
}

TSpravaFormJMHZ::TSpravaFormJMHZ(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI), FVytvorVystupGuid([](const std::string& cesta) {
          return std::make_shared<TExportDral<TExportGuid>>(cesta, fsIndexAno, fsPrazdnyAno, false);
      })
{
}

TSpravaFormJMHZ::~TSpravaFormJMHZ()
{
    if (FSpravaDosBox)
        RunShowingExceptions(FForm, "FormDestroy", [this] { PredejRizeni(); });
}

bool TSpravaFormJMHZ::ZapisDataSety()
{
    // The new identifiers reach the input files before the legacy application is told to go on, so that
    // it never reads the files with the old ones; a file that cannot be written is named.
    bool zapsano = true;
    for (TClientDataSet* dataSet : {FXMLMzda, FXMLDeti, FXMLSlevaSP, FXMLSouhrn})
        if (dataSet)
            zapsano &= RunShowingExceptions(FForm, "FormDestroy", [dataSet] {
                try {
                    dataSet->Close();
                } catch (const Exception& e) {
                    throw Exception("Soubor " + dataSet->FileName() + " nelze zapsat: " + e.Message());
                }
            });
    return zapsano;
}

void TSpravaFormJMHZ::PredejRizeni()
{
    // The buttons call the manager, which is going away: nothing may start while the wait lets the
    // window's messages through for the hand-off's timer.
    for (QPushButton* tlacitko : {FForm->btnTisk, FForm->btnUlozit, FForm->btnEMail, FForm->btnKopie})
        tlacitko->setEnabled(false);
    // Identifiers filed with the authority but missing from the legacy data would disagree with it: the
    // legacy application then hears that nothing was imported.
    const bool zapsano = ZapisDataSety();
    const std::string cesta = KompletniCesta(FParamWin);
    if (!FSpravaDosBox->IsSpusteno())
        FSpravaDosBox->Execute(cesta, FUlozenXML && zapsano);
    // The wait wakes when the legacy application lets go of the file; the manager asks its own question.
    while (!FSpravaDosBox->WaitUntilDone(FLimitCekani)) {
        if (!UserDialogs().Ask(FForm, OtazkaCekatDal)) {
            FSpravaDosBox->Abandon();
            break;
        }
    }
}

void TSpravaFormJMHZ::ZpracujINI()
{
    ReadKeys({{"HlMzda", &FMzda},
              {"HlDeti", &FDeti},
              {"HlSlevySP", &FSlevaSP},
              {"HlSouhrn", &FSouhrn},
              {"Format", &FFormat, "XML"},
              {"ParamWin", &FParamWin},
              {"SeznamGuid", &FSeznamGuid}});
}

void TSpravaFormJMHZ::NastavFormular()
{
    // Made before any data set opens, so that a failed set-up still hands control back.
    FUlozenXML = false;
    FSpravaDosBox = VytvorPredani()(FForm);
    FXMLMzda = &OpenDataSet(FMzda);
    FXMLDeti = &OpenDataSet(FDeti);
    FXMLSlevaSP = &OpenDataSet(FSlevaSP);
    FXMLSouhrn = &OpenDataSet(FSouhrn);

    GenerujGuidHlavicky();
    GenerujGuidMzdy();

    if (FFormat == "ZIP")
        FForm->PresmerujUlozitNaZIP();
    SetUpWindow("Hlášení - JMHZ", false, true);
}

void TSpravaFormJMHZ::GenerujGuidHlavicky()
{
    // Only a regular submission gets new identifiers; a correction or cancellation keeps the ones it
    // refers to.
    if (FXMLSouhrn->FieldByName("TypPodani")->AsString() != "R")
        return;
    FXMLSouhrn->Edit();
    FXMLSouhrn->FieldByName("Guid")->SetAsString(FZdrojIdentifikatoru());
    FXMLSouhrn->Post();
}

void TSpravaFormJMHZ::GenerujGuidMzdy()
{
    for (FXMLMzda->First(); !FXMLMzda->Eof(); FXMLMzda->Next()) {
        if (FXMLMzda->FieldByName("TypPodani")->AsString() != "R")
            continue;
        FXMLMzda->Edit();
        FXMLMzda->FieldByName("Guid")->SetAsString(FZdrojIdentifikatoru());
        FXMLMzda->Post();
    }
    FXMLMzda->First();
}

bool TSpravaFormJMHZ::Uloz(const std::string& Soubor)
{
    const bool vysledek = SaveThrough<TGenerujJMHZ>(
        Soubor,
        [this](TGenerujJMHZ& generator) {
            generator.SetDataSetMzda(FXMLMzda);
            generator.SetDataSetDeti(FXMLDeti);
            generator.SetDataSetSlevaSP(FXMLSlevaSP);
            generator.SetDataSetSouhrn(FXMLSouhrn);
            generator.SetFormatFile(FFormat);
            generator.SetZobrazZpravu(
                [this](const std::string& zprava) { UserDialogs().ShowMessage(FForm, zprava); });
        },
        FHodiny);
    const std::string seznam = KompletniCesta(FSeznamGuid);
    const std::string guidHlaseni = FXMLSouhrn->FieldByName("Guid")->AsString();
    if (vysledek)
        TTransferGuid(FXMLMzda, guidHlaseni, FVytvorVystupGuid(seznam)).Execute();
    FUlozenXML = true;
    return vysledek;
}

void TSpravaFormJMHZ::KopieDat()
{
    CopyDataSets({FXMLMzda, FXMLDeti, FXMLSlevaSP, FXMLSouhrn});
}

std::string TSpravaFormJMHZ::SubjektMailu()
{
    return "Hlášení JMHZ";
}

std::string TSpravaFormJMHZ::TeloMailu()
{
    return "V příloze posílám hlášení JMHZ pro ČSSZ v elektronické podobě";
}

std::string TSpravaFormJMHZ::PriponaPrilohy() const
{
    return FFormat == "ZIP" ? ".zip" : ".xml";
}
