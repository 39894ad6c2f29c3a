/*
 * Writes the identifier list through a legacy data file. Open builds the file from the TExportGuid
 * record declaration and opens it emptied, ZapisVetu copies a record's properties into the file's
 * buffer and writes it, and Close releases the file. Open must come first, because the other
 * methods use FDral directly.
 */
#include "forms/social/UVystupSeznamuGuid.h"

#include "forms/social/UExportGuid.h"
#include "legacydb/UDeklaraceDralVety.h"
#include "legacydb/UDralSoubor.h"
#include "legacydb/USpravaDralAtributy.h"

TVystupSeznamuGuid::TVystupSeznamuGuid(const std::string& Soubor) : FSoubor(Soubor) {}

TVystupSeznamuGuid::~TVystupSeznamuGuid()
{
    // A failure between Open and Close must not leave the file held exclusively.
    if (FDral && FDral->IsOpen()) {
        try {
            FDral->Close();
        } catch (...) {
        }
    }
}

void TVystupSeznamuGuid::Open()
{
    TDeklaraceDralVety<TExportGuid> deklarace;
    const auto stream = deklarace.CreateStreamDeklarace();
    FDral = std::make_shared<TDralSoubor>(FSoubor, *stream, fsIndexAno, false);
    FDral->Open(false, fsPrazdnyAno);
}

void TVystupSeznamuGuid::Close()
{
    FDral->Close();
}

void TVystupSeznamuGuid::ZapisVetu(TVetaTransfer& Veta, int CisloVety)
{
    const std::shared_ptr<IDBVeta> buffer = FDral->GetDBVEta();
    buffer->InicializaceVety();
    TSpravaDralAtributy(&Veta).ZapisDleProperty(
        [&buffer](const std::string& udaj, const Variant& hodnota) { buffer->SetValue(udaj, hodnota); });
    // A record number of 0, or one past the file's last record, is passed on as 0; with 3 records,
    // for example, 5 becomes 0 and 2 stays 2.
    FDral->ZapisVetu(CisloVety == 0 || CisloVety > FDral->GetPocetVet() ? 0 : CisloVety);
}

void TVystupSeznamuGuid::SmazVetu(int CisloVety)
{
    FDral->SmazVetu(CisloVety);
}
