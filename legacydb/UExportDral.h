#pragma once
// TExportDral<T>: writes record objects of class T into a legacy data file. The record is declared from T's
// field attributes; each object's attributed properties are copied into the record buffer by name.
#include "legacydb/UDeklaraceDralVety.h"
#include "legacydb/UDralSoubor.h"
#include "legacydb/USpravaDralAtributy.h"
#include "legacydb/UTransferInterface.h"
#include "platform/core/files/FileSystem.h"

#include <memory>
#include <string>

template <class T> class TExportDral : public IVystupTransfer
{
public:
    /// Touches no file. A bare souborDral lands in the program folder; a name with a folder part is used as
    /// it is.
    TExportDral(std::string souborDral, TDralSouborIndex indexovany, TDralSouborPrazdny prazdny, bool isUloha)
        : FSouborDral(std::move(souborDral)), FIndexovany(indexovany), FPrazdny(prazdny), FIsUloha(isUloha)
    {
    }

    /// Declares the record and opens (with fsPrazdnyAno: recreates) the data file.
    void Open() override { CreateDralSoubor(); }

    void Close() override
    {
        if (FDral)
            FDral->Close();
    }

    void ZapisVetu(TVetaTransfer& veta, int cisloVety) override
    {
        FDral->GetDBVEta()->InicializaceVety();
        TSpravaDralAtributy(&veta).ZapisDleProperty(
            [this](const std::string& udaj, const Variant& hodnota) { ZapisUdaj(udaj, hodnota); });
        if (cisloVety == 0 || cisloVety > FDral->GetPocetVet())
            FDral->ZapisVetu(0);
        else
            FDral->ZapisVetu(cisloVety);
    }

    void SmazVetu(int cisloVety) override { FDral->SmazVetu(cisloVety); }

    /// The data file while it is open (for callers that want its path or count).
    std::shared_ptr<TDralSoubor> DralSoubor() const { return FDral; }

private:
    void CreateDralSoubor()
    {
        const std::string cesta = HasFolderPart(FSouborDral) ? FSouborDral : ProgramFolder() + FSouborDral;
        // The declaration comes first, so that a record class the registry cannot declare touches no file.
        const auto deklarace = TDeklaraceDralVety<T>().CreateStreamDeklarace();
        FDral = std::make_shared<TDralSoubor>(cesta, *deklarace, FIndexovany, FIsUloha);
        FDral->Open(false, FPrazdny);
    }

    void ZapisUdaj(const std::string& udaj, const Variant& hodnota)
    {
        FDral->GetDBVEta()->SetValue(udaj, hodnota);
    }

    std::string FSouborDral;
    TDralSouborIndex FIndexovany;
    TDralSouborPrazdny FPrazdny;
    bool FIsUloha;
    std::shared_ptr<TDralSoubor> FDral;
};
