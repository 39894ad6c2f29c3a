#pragma once
// TSpravaFormAbstract: the base of every form manager; TFactorySpravaForm: the registry of managers by
// form-type key, with the fallback manager for every key that no manager claims.
#include "platform/core/types/Exception.h"

#include <memory>
#include <string>
#include <vector>

class TfrmZorvanik;

// Calling an operation that a manager leaves abstract.
class EAbstractError : public Exception
{
public:
    EAbstractError() : Exception("Abstraktní chyba") {}
    const char* ClassName() const noexcept override { return "EAbstractError"; }
};

class TSpravaFormAbstract
{
public:
    TSpravaFormAbstract(TfrmZorvanik* Form, const std::string& CestaINI);
    virtual ~TSpravaFormAbstract();
    TSpravaFormAbstract(const TSpravaFormAbstract&) = delete;
    TSpravaFormAbstract& operator=(const TSpravaFormAbstract&) = delete;

    /// Opens the manager's data sets (owned by the window) and sets the title and the buttons.
    virtual void NastavFormular() = 0;
    /// Reads the manager's keys from section "Start" of the parameter file.
    virtual void ZpracujINI() = 0;
    /// Prints the form, or opens its template in the designer; the base raises the abstract-method error.
    virtual void Tisk();
    /// Writes a copy of each input data set.
    virtual void KopieDat() = 0;
    /// Generates the form's document and saves it; the base writes nothing and returns true.
    virtual bool Uloz(const std::string& Soubor);
    /// The clerk mails Soubor although its Uloz returned false (the schema refused it or could not check it):
    /// what a manager keeps after a valid save is kept now, before the mail leaves, and the mail counts as
    /// the save its hand-off reports. A failure throws, and nothing is mailed. The base does nothing.
    virtual void OdeslatPresto(const std::string& Soubor);
    virtual std::string SubjektMailu();
    virtual std::string TeloMailu();
    /// Extension, with its dot, of the file that "Email" saves and attaches.
    virtual std::string PriponaPrilohy() const;
    /// The files the form reads and writes back, with its hand-off and identifier files, as the manager opens
    /// them (after ZpracujINI); the window locks their folders. The base names none.
    virtual std::vector<std::string> SouboryDat() const;

protected:
    /// A name without a folder part is taken from the program folder; any other is returned unchanged.
    static std::string KompletniCesta(const std::string& Soubor);

    TfrmZorvanik* FForm;
    std::string FCestaINI;
};

// Constructs a manager class for the window and the parameter file (the design's class reference).
using TSpravaFormClass = std::unique_ptr<TSpravaFormAbstract> (*)(TfrmZorvanik* Form,
                                                                  const std::string& CestaINI);

template <class TSprava>
std::unique_ptr<TSpravaFormAbstract> VytvorSpravu(TfrmZorvanik* Form, const std::string& CestaINI)
{
    return std::make_unique<TSprava>(Form, CestaINI);
}

struct TInfoSpravaForm
{
    bool Ostatni = false;
    std::string Popis;
    TSpravaFormClass TridaSpravy = nullptr;
};

class TFactorySpravaForm
{
public:
    /// The one factory of the process, made on first use.
    static TFactorySpravaForm& Instance();

    /// Appends an entry; a key registered before is appended again, and the first one keeps winning.
    void AddSpravaForm(const std::string& Popis, TSpravaFormClass TridaSpravy, bool Ostatni);
    /// The manager of the key in exact letter case, else the last entry flagged as fallback. Throws only when
    /// no entry matches and no fallback is registered.
    std::unique_ptr<TSpravaFormAbstract>
    CreateSpravaForm(const std::string& Popis, const std::string& CestaINI, TfrmZorvanik* Form) const;
    const std::vector<TInfoSpravaForm>& Seznam() const { return FSeznam; }
    /// Empties the registry (tests register their own lists).
    void Clear() { FSeznam.clear(); }

private:
    std::vector<TInfoSpravaForm> FSeznam;
};
