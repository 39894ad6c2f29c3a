#pragma once
// TSpravaFormJMHZ: the form manager of the employer's monthly report (key "JMHZ"). It opens the month's
// four data sets, gives a regular submission new identifiers, saves the report as validated XML or as ZIP,
// rewrites the submission-identifier list after a save, and hands control back to the legacy application.
#include "forms/social/JMHZ/UGenerujJMHZ.h"
#include "forms/social/JMHZ/UIdentifikatorPodani.h"
#include "frame/TStandardFormManager.h"
#include "legacydb/USpravaDosBox.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class TClientDataSet;
class IVystupTransfer;

class TSpravaFormJMHZ : public TStandardFormManager
{
public:
    TSpravaFormJMHZ(TfrmZorvanik* Form, const std::string& CestaINI);
    ~TSpravaFormJMHZ() override;

    /// Makes the hand-off first and refuses the window when it could not be recorded (the file another
    /// clerk's, a folder at its name, ...); then opens the data sets, gives a regular submission new
    /// identifiers.
    void NastavFormular() override;
    /// Reads the data sets' keys, "Format" (default "XML"), "ParamWin", "SeznamGuid" and "Editovat".
    void ZpracujINI() override;
    /// Builds and saves the report; after a valid save writes the changed data packets and then the
    /// identifier list, so that whatever is mailed next is kept, and counts as saved for the hand-off.
    /// Returns whether the saved file is valid; a file that cannot be written raises Exception naming it, and
    /// the files written before stay. A refused or unchecked report counts as nothing.
    bool UlozHlaseni(const std::string& Soubor);
    /// A refused or unchecked report mailed all the same: its identifiers go into the packets and the list
    /// as after a valid save, before the mail, and the hand-off then says imported.
    void OdeslatPresto(const std::string& Soubor) override;
    /// ".zip" when the report is saved as ZIP: the mailed file must open as what it is.
    std::string PriponaPrilohy() const override;

    // Sources the tests fix: new identifiers, the clock of the filling day, the identifier-list writer.
    using TVytvorVystup = std::function<std::shared_ptr<IVystupTransfer>(const std::string& Cesta)>;
    using TVytvorPredani = std::function<std::shared_ptr<ISpravaDosBox>(TfrmZorvanik* Form)>;
    using TZapisPaketu = std::function<void(TClientDataSet& DataSet)>;
    void SetZdrojIdentifikatoru(TZdrojIdentifikatoru Zdroj) { FZdrojIdentifikatoru = std::move(Zdroj); }
    void SetHodiny(TGenerujJMHZ::THodiny Hodiny) { FHodiny = std::move(Hodiny); }
    void SetVytvorVystupGuid(TVytvorVystup Vytvor) { FVytvorVystupGuid = std::move(Vytvor); }
    /// How a changed data packet is written back (by default the data set's own atomic write).
    void SetZapisPaketu(TZapisPaketu Zapis) { FZapisPaketu = std::move(Zapis); }
    /// The hand-off made first in NastavFormular; nullptr restores the legacy layer's own, which reports a
    /// failed attempt in the exception dialog.
    static void SetVytvorPredani(TVytvorPredani Vytvor);
    /// How long the wait for the hand-off runs before the user is asked whether to go on waiting.
    void SetLimitCekani(std::chrono::milliseconds Limit) { FLimitCekani = Limit; }

    bool UlozenXML() const { return FUlozenXML; }
    const std::string& Format() const { return FFormat; }

private:
    void PredejRizeni();
    /// Writes the data sets back; false when one of them could not be written.
    bool ZapisDataSety();
    /// Writes one changed data packet back; a failure raises "Soubor … nelze zapsat: …".
    void ZapisPaket(TClientDataSet& DataSet);
    /// The new identifiers into the changed packets, then the identifier list.
    void ZapisIdentifikatory();
    void GenerujGuidHlavicky();
    void GenerujGuidMzdy();

    bool FUlozenXML = false;
    std::string FFormat;
    std::string FParamWin;
    std::string FSeznamGuid;
    std::shared_ptr<ISpravaDosBox> FSpravaDosBox;

    TZdrojIdentifikatoru FZdrojIdentifikatoru = NovyIdentifikatorPodani;
    TGenerujJMHZ::THodiny FHodiny = Today;
    TVytvorVystup FVytvorVystupGuid;
    TZapisPaketu FZapisPaketu;
    std::chrono::milliseconds FLimitCekani{30000};
};
