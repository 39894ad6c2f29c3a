#pragma once
// TSpravaFormJMHZ: the form manager of the employer's monthly report (key "JMHZ"). It opens the month's
// four data sets, gives a regular submission new identifiers, saves the report as validated XML or as ZIP,
// rewrites the submission-identifier list after a save, and hands control back to the legacy application.
#include "forms/social/UGenerujJMHZ.h"
#include "forms/social/UIdentifikatorPodani.h"
#include "frame/USpravaFormAbstract.h"

#include <functional>
#include <memory>
#include <string>

class TClientDataSet;
class IVystupTransfer;

class TSpravaFormJMHZ : public TSpravaFormAbstract
{
public:
    TSpravaFormJMHZ(TfrmZorvanik* Form, const std::string& CestaINI);
    ~TSpravaFormJMHZ() override;

    void NastavFormular() override;
    void ZpracujINI() override;
    void KopieDat() override;
    /// Builds and saves the report, then rewrites the identifier list; the generator's save result.
    bool Uloz(const std::string& Soubor) override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;
    /// ".zip" when the report is saved as ZIP: the mailed file must open as what it is.
    std::string PriponaPrilohy() const override;

    // Sources the tests fix: new identifiers, the clock of the filling day, the identifier-list writer.
    using TVytvorVystup = std::function<std::shared_ptr<IVystupTransfer>(const std::string& Cesta)>;
    void SetZdrojIdentifikatoru(TZdrojIdentifikatoru Zdroj) { FZdrojIdentifikatoru = std::move(Zdroj); }
    void SetHodiny(TGenerujJMHZ::THodiny Hodiny) { FHodiny = std::move(Hodiny); }
    void SetVytvorVystupGuid(TVytvorVystup Vytvor) { FVytvorVystupGuid = std::move(Vytvor); }

    bool UlozenXML() const { return FUlozenXML; }
    const std::string& Format() const { return FFormat; }

private:
    void GenerujGuidHlavicky();
    void GenerujGuidMzdy();
    TClientDataSet* OtevriDataSet(const std::string& Soubor);

    bool FUlozenXML = false;
    bool FEditovat = false;
    std::string FMzda;
    std::string FDeti;
    std::string FSlevaSP;
    std::string FSouhrn;
    std::string FFormat;
    std::string FParamWin;
    std::string FSeznamGuid;
    TClientDataSet* FXMLMzda = nullptr;
    TClientDataSet* FXMLDeti = nullptr;
    TClientDataSet* FXMLSlevaSP = nullptr;
    TClientDataSet* FXMLSouhrn = nullptr;

    TZdrojIdentifikatoru FZdrojIdentifikatoru = NovyIdentifikatorPodani;
    TGenerujJMHZ::THodiny FHodiny = Today;
    TVytvorVystup FVytvorVystupGuid;
};

/// Registers the manager with the factory under "JMHZ" (not the fallback).
void RegistrujSpravuJMHZ();
