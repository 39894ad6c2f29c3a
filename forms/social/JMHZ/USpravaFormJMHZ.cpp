#include "forms/social/JMHZ/USpravaFormJMHZ.h"

#include "forms/social/JMHZ/UExportGuid.h"
#include "forms/social/JMHZ/UTransferGuid.h"
#include "forms/social/UNamespaceCSSZ.h"
#include "frame/TUserDialogs.h"
#include "frame/UZnakMimoXML.h"
#include "frame/UfrmZorvanik.h"
#include "legacydb/UExportDral.h"
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/core/files/FileSystem.h"
#include "platform/core/files/Permissions.h"
#include "platform/core/xml/EXmlForbiddenCharacter.h"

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

// The data sets in the order of their keys; the report's code reaches them by these positions.
enum TDataSetJMHZ : std::size_t
{
    IndexMzda,
    IndexDeti,
    IndexSlevaSP,
    IndexSouhrn
};

const TPopisFormulare PopisJMHZ{
    .Klic = "JMHZ",
    .Titulek = "Hlášení - JMHZ",
    .DataSety = {{"HlMzda"}, {"HlDeti"}, {"HlSlevySP"}, {"HlSouhrn"}},
    .Tisk = false,
    .Uloz =
        [](TStandardFormManager& sprava, const std::string& soubor) {
            return static_cast<TSpravaFormJMHZ&>(sprava).UlozHlaseni(soubor);
        },
    .Predmet = "Hlášení JMHZ",
    .Telo = "V příloze posílám hlášení JMHZ pro ČSSZ v elektronické podobě",
    // Checked by the generator, which validates the ZIP's entry as well as the plain file.
    .Schema = {SchemaJMHZ, NamespaceCSSZ(CestaNamespaceJMHZ)},
};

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
    : TStandardFormManager(Form, CestaINI, PopisJMHZ), FVytvorVystupGuid([](const std::string& cesta) {
          return std::make_shared<TExportDral<TExportGuid>>(cesta, fsIndexAno, fsPrazdnyAno, false);
      }),
      FZapisPaketu([](TClientDataSet& DataSet) { DataSet.WriteBackChanges(); })
{
}

TSpravaFormJMHZ::~TSpravaFormJMHZ()
{
    if (FSpravaDosBox)
        RunShowingExceptions(FForm, "FormDestroy", [this] { PredejRizeni(); });
}

void TSpravaFormJMHZ::ZapisPaket(TClientDataSet& DataSet)
{
    try {
        FZapisPaketu(DataSet);
    } catch (const Exception& e) {
        // The write's own message names the file already.
        if (e.Message().find(DataSet.FileName()) != std::string::npos)
            throw;
        throw Exception("Soubor " + DataSet.FileName() + " nelze zapsat: " + e.Message());
    }
}

bool TSpravaFormJMHZ::ZapisDataSety()
{
    // The new identifiers reach the input files before the legacy application is told to go on, so that
    // it never reads the files with the old ones; a file that cannot be written is named. A valid save has
    // written them already: only what changed since then is written here.
    bool zapsano = true;
    for (TClientDataSet* dataSet : FDataSety)
        if (dataSet)
            zapsano &= RunShowingExceptions(FForm, "FormDestroy", [this, dataSet] {
                if (dataSet->Active())
                    ZapisPaket(*dataSet);
                dataSet->Close();
            });
    return zapsano;
}

void TSpravaFormJMHZ::ZapisIdentifikatory()
{
    // Identifiers mailed to the authority but kept in no file would be lost with a failed write at close:
    // the packets and the list take them before the file can leave. Each file is replaced whole or not at
    // all; the first that cannot be written stops the save, with the files before it kept. The list is
    // replaced where a link of the clerk's own leads, the link kept; another user's link there is refused
    // before any file is written.
    const std::string jmeno = KompletniCesta(FSeznamGuid);
    const std::string seznam = ResolveDataPath(FindFileIgnoringCase(jmeno).value_or(jmeno));
    for (TClientDataSet* dataSet : FDataSety)
        if (dataSet && dataSet->Active())
            ZapisPaket(*dataSet);
    const std::string guidHlaseni = DataSet(IndexSouhrn)->FieldByName("Guid")->AsString();
    TTransferGuid(DataSet(IndexMzda), guidHlaseni, FVytvorVystupGuid(seznam)).Execute();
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
    ReadKeys({{"Format", &FFormat, "XML"},
              {"ParamWin", &FParamWin, "", true},
              {"SeznamGuid", &FSeznamGuid, "", true}});
}

void TSpravaFormJMHZ::NastavFormular()
{
    // Made before any data set opens, so that a failed set-up still hands control back. A hand-off that
    // cannot be recorded refuses the window first: nothing is then opened, saved, mailed or written back that
    // the legacy application would never hear of.
    FUlozenXML = false;
    auto predani = VytvorPredani()(FForm);
    predani->OverZapis(KompletniCesta(FParamWin));
    FSpravaDosBox = std::move(predani);
    OpenDataSets();

    GenerujGuidHlavicky();
    GenerujGuidMzdy();

    if (FFormat == "ZIP")
        FForm->PresmerujUlozitNaZIP();
    SetUpWindow(Popis().Titulek, false, true);
}

void TSpravaFormJMHZ::GenerujGuidHlavicky()
{
    // Only a regular submission gets new identifiers; a correction or cancellation keeps the ones it
    // refers to.
    TClientDataSet& souhrn = *DataSet(IndexSouhrn);
    if (souhrn.FieldByName("TypPodani")->AsString() != "R")
        return;
    TField& guid = *souhrn.FieldByName("Guid");
    souhrn.EditInPlace([&] { guid.SetAsString(FZdrojIdentifikatoru()); });
}

void TSpravaFormJMHZ::GenerujGuidMzdy()
{
    // The fields are looked up once and each row is changed where it is: the set-up of a large report.
    TClientDataSet& mzdy = *DataSet(IndexMzda);
    const TField& typPodani = *mzdy.FieldByName("TypPodani");
    TField& guid = *mzdy.FieldByName("Guid");
    for (mzdy.First(); !mzdy.Eof(); mzdy.Next()) {
        if (typPodani.AsString() != "R")
            continue;
        mzdy.EditInPlace([&] { guid.SetAsString(FZdrojIdentifikatoru()); });
    }
    mzdy.First();
}

bool TSpravaFormJMHZ::UlozHlaseni(const std::string& Soubor)
{
    TGenerujJMHZ generator(FHodiny);
    generator.SetDataSetMzda(DataSet(IndexMzda));
    generator.SetDataSetDeti(DataSet(IndexDeti));
    generator.SetDataSetSlevaSP(DataSet(IndexSlevaSP));
    generator.SetDataSetSouhrn(DataSet(IndexSouhrn));
    generator.SetFormatFile(FFormat);
    generator.SetZobrazZpravu([this](const std::string& zprava) { Oznam(zprava); });
    try {
        generator.Generuj();
    } catch (const EXmlForbiddenCharacter& e) {
        throw Exception(ZpravaZnakuMimoXML(e, &generator.Puvod()));
    }
    const bool vysledek = generator.Uloz(Soubor);
    // The legacy application takes "imported" as filed: a report the schema refused, or that could not be
    // checked, counts only once the clerk mails it (OdeslatPresto).
    if (vysledek) {
        ZapisIdentifikatory();
        FUlozenXML = true;
    }
    return vysledek;
}

void TSpravaFormJMHZ::OdeslatPresto(const std::string&)
{
    ZapisIdentifikatory();
    FUlozenXML = true;
}

std::string TSpravaFormJMHZ::PriponaPrilohy() const
{
    return FFormat == "ZIP" ? ".zip" : ".xml";
}
