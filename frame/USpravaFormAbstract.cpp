/*
 * Provides the default behaviour of form managers and the process-wide registry that builds them
 * by form-type key. When no key matches, the registry falls back to an entry flagged Ostatni. The
 * base methods do nothing, return empty or fixed values, or raise EAbstractError.
 */
#include "frame/USpravaFormAbstract.h"

#include "platform/core/files/FileSystem.h"

TSpravaFormAbstract::TSpravaFormAbstract(TfrmZorvanik* Form, const std::string& CestaINI)
    : FForm(Form), FCestaINI(CestaINI)
{
}

TSpravaFormAbstract::~TSpravaFormAbstract() = default;

void TSpravaFormAbstract::Tisk()
{
    throw EAbstractError();
}

bool TSpravaFormAbstract::Uloz(const std::string&)
{
    return true;
}

void TSpravaFormAbstract::OdeslatPresto(const std::string&) {}

std::string TSpravaFormAbstract::SubjektMailu()
{
    return {};
}

std::string TSpravaFormAbstract::TeloMailu()
{
    return {};
}

std::string TSpravaFormAbstract::PriponaPrilohy() const
{
    return ".xml";
}

std::vector<std::string> TSpravaFormAbstract::SouboryDat() const
{
    return {};
}

std::string TSpravaFormAbstract::KompletniCesta(const std::string& Soubor)
{
    // Example: Data.xml becomes the program folder followed by Data.xml, while dir/Data.xml is
    // returned unchanged.
    return HasFolderPart(Soubor) ? Soubor : ProgramFolder() + Soubor;
}

TFactorySpravaForm& TFactorySpravaForm::Instance()
{
    // A function-local static, built on the first call and shared by every later call.
    static TFactorySpravaForm factory;
    return factory;
}

void TFactorySpravaForm::AddSpravaForm(const std::string& Popis, TSpravaFormClass TridaSpravy, bool Ostatni)
{
    FSeznam.push_back(TInfoSpravaForm{Ostatni, Popis, TridaSpravy});
}

std::unique_ptr<TSpravaFormAbstract> TFactorySpravaForm::CreateSpravaForm(const std::string& Popis,
                                                                          const std::string& CestaINI,
                                                                          TfrmZorvanik* Form) const
{
    // An exact key returns at once; otherwise the loop ends holding the last entry flagged
    // Ostatni.
    TSpravaFormClass fallback = nullptr;
    for (const TInfoSpravaForm& info : FSeznam) {
        if (info.Popis == Popis)
            return info.TridaSpravy(Form, CestaINI);
        if (info.Ostatni)
            fallback = info.TridaSpravy;
    }
    // Only a key that matches no entry, with no fallback registered, reaches the throw.
    if (!fallback)
        throw Exception("Pro typ formuláře \"" + Popis + "\" není registrována žádná správa formuláře");
    return fallback(Form, CestaINI);
}
