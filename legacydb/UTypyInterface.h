#pragma once
// Types shared by the legacy layer: file options and the interfaces of the record buffer and the data file.
#include "platform/core/codepage/TCodePage.h"
#include "platform/core/types/Currency.h"
#include "platform/core/types/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

// Indexed files store the record count negated and start every record with a deleted-flag byte.
enum TDralSouborIndex
{
    fsIndexNe,
    fsIndexAno
};

// Whether opening a file empties it first.
enum TDralSouborPrazdny
{
    fsPrazdnyNe,
    fsPrazdnyAno
};

// The bytes of one record and its declared fields, addressed by field name.
class IDBVeta
{
public:
    virtual ~IDBVeta() = default;

    virtual void PridejTypN(const std::string& nazevUdaje, int delka) = 0;
    virtual void PridejTypA(const std::string& nazevUdaje, int delka, bool sifra) = 0;
    virtual void PridejTypF(const std::string& nazevUdaje, int predCarkou, int zaCarkou) = 0;
    virtual void PridejTypD(const std::string& nazevUdaje) = 0;
    virtual void PridejTypT(const std::string& nazevUdaje, bool sifra) = 0;
    virtual void PridejTypB(const std::string& nazevUdaje) = 0;

    virtual std::string GetAsString(const std::string& nazevUdaje) = 0;
    virtual void SetAsString(const std::string& nazevUdaje, const std::string& value) = 0;
    virtual std::int64_t GetAsInteger(const std::string& nazevUdaje) = 0;
    virtual void SetAsInteger(const std::string& nazevUdaje, std::int64_t value) = 0;
    virtual Currency GetAsCurrency(const std::string& nazevUdaje) = 0;
    virtual void SetAsCurrency(const std::string& nazevUdaje, Currency value) = 0;
    virtual double GetAsDouble(const std::string& nazevUdaje) = 0;
    virtual void SetAsDouble(const std::string& nazevUdaje, double value) = 0;
    virtual bool GetAsBoolean(const std::string& nazevUdaje) = 0;
    virtual void SetAsBoolean(const std::string& nazevUdaje, bool value) = 0;
    virtual Variant GetValue(const std::string& nazevUdaje) = 0;
    virtual void SetValue(const std::string& nazevUdaje, const Variant& value) = 0;

    /// The record's first byte (the deleted flag of an indexed file).
    virtual char* GetBuffer() = 0;
    virtual int GetPocetBajtu() const = 0;
    virtual bool IsSmazana() const = 0;
    virtual bool IsUdajVolnyText() const = 0;
    virtual void SetVetaSmazana() = 0;
    /// Every declared field gets its type's default value; the deleted flag is left as it is.
    virtual void InicializaceVety() = 0;

    virtual TLatin2String PrectiVolnyText(int pozice) = 0;
    virtual int ZapisVolnyText(const TLatin2String& text) = 0;
    virtual void SmazVolnyText(int pozice) = 0;
};

// A legacy data file: a 6-byte header and fixed-length records numbered from 1.
class IDralSoubor
{
public:
    virtual ~IDralSoubor() = default;

    virtual void NaPrvniVetu() = 0;
    /// Reads the record into the record buffer and returns the buffer (the same object every time).
    virtual std::shared_ptr<IDBVeta> PrectiVetu(int cisloVety) = 0;
    /// Writes the record buffer as record cisloVety, or appends it when cisloVety is 0.
    virtual void ZapisVetu(int cisloVety) = 0;
    virtual void SmazVetu(int cisloVety) = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsIndexovany() const = 0;
    virtual int GetPocetVet() const = 0;
    virtual int GetDelkaVety() const = 0;
    virtual void ZapisPocetVet() = 0;
    virtual TLatin2String PrectiVolnyText(int pozice) = 0;
    virtual int ZapisVolnyText(const TLatin2String& text) = 0;
    virtual void SmazVolnyText(int pozice) = 0;
    /// Opens by path; a file held by another process gives "Soubor ... používá jiný program" with the file.
    virtual void Open(bool jenCteni, TDralSouborPrazdny prazdnySoubor) = 0;
    /// Adopts a file descriptor the caller opened (and locked); the object closes it.
    virtual void Open(TDralSouborPrazdny prazdnySoubor, int handle) = 0;
    virtual void Close() = 0;
    virtual std::shared_ptr<IDBVeta> GetDBVEta() = 0;
};
