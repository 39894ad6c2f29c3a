#pragma once
// Field codecs of legacy records: the exact bytes of F, A, N, D, T and B fields and their values.
// A codec works in place on the field's first byte inside a record buffer and never owns the bytes.
#include "legacydb/UTypyInterface.h"

#include <cstdint>
#include <string>

class TTypDral
{
public:
    virtual ~TTypDral() = default;

    virtual void NastavVychoziHodnotu(char* poziceUdaje) = 0;
    virtual int GetPocetBajtu() const = 0;
    int PocetBajtu() const { return GetPocetBajtu(); }

    // A getter of a kind the type does not hold gives the neutral value; only GetValue converts.
    virtual Currency GetAsCurrency(const char* poziceUdaje) const;
    virtual double GetAsDouble(const char* poziceUdaje) const;
    virtual std::int64_t GetAsInteger(const char* poziceUdaje) const;
    virtual std::string GetAsString(const char* poziceUdaje) const;
    virtual bool GetAsBoolean(const char* poziceUdaje) const;
    virtual Variant GetValue(const char* poziceUdaje) const;

    virtual void SetAsCurrency(char* poziceUdaje, Currency value);
    virtual void SetAsDouble(char* poziceUdaje, double value);
    virtual void SetAsInteger(char* poziceUdaje, std::int64_t value);
    virtual void SetAsString(char* poziceUdaje, const std::string& value);
    virtual void SetAsBoolean(char* poziceUdaje, bool value);
    virtual void SetValue(char* poziceUdaje, const Variant& value);

private:
    [[noreturn]] static void NeniPodporovano();
};

// Signed fixed point: value x 10^z as a big-endian two's-complement integer of the least width that holds
// twice the largest value.
class TTypF final : public TTypDral
{
public:
    TTypF(int cislicPredCarkou, int cislicZaCarkou);
    int CislicPredCarkou() const { return FCislicPredCarkou; }
    int CislicZaCarkou() const { return FCislicZaCarkou; }
    void NastavVychoziHodnotu(char* poziceUdaje) override;
    int GetPocetBajtu() const override { return FPocetBajtu; }
    Currency GetAsCurrency(const char* poziceUdaje) const override;
    Variant GetValue(const char* poziceUdaje) const override;
    void SetAsCurrency(char* poziceUdaje, Currency value) override;
    void SetValue(char* poziceUdaje, const Variant& value) override;

private:
    int FCislicPredCarkou;
    int FCislicZaCarkou;
    int FPocetBajtu;
};

// Fixed-length code page 852 text padded with spaces, optionally scrambled whole.
class TTypA final : public TTypDral
{
public:
    TTypA(int delka, bool sifra);
    void NastavVychoziHodnotu(char* poziceUdaje) override;
    int GetPocetBajtu() const override { return FPocetZnaku; }
    std::string GetAsString(const char* poziceUdaje) const override;
    Variant GetValue(const char* poziceUdaje) const override;
    void SetAsString(char* poziceUdaje, const std::string& value) override;
    void SetValue(char* poziceUdaje, const Variant& value) override;

private:
    int FPocetZnaku;
    bool FSifrovano;
};

// Unsigned packed decimal: one digit per nibble, most significant first, a zero low nibble when odd.
class TTypN final : public TTypDral
{
public:
    explicit TTypN(int delka);
    void NastavVychoziHodnotu(char* poziceUdaje) override;
    int GetPocetBajtu() const override { return (FDelka + 1) / 2; }
    std::int64_t GetAsInteger(const char* poziceUdaje) const override;
    Variant GetValue(const char* poziceUdaje) const override;
    void SetAsInteger(char* poziceUdaje, std::int64_t value) override;
    void SetValue(char* poziceUdaje, const Variant& value) override;

private:
    int FDelka;
};

// Date as a 6-byte real of the day number counted from 1 January of the year 1; six zero bytes are no date.
class TTypD final : public TTypDral
{
public:
    void NastavVychoziHodnotu(char* poziceUdaje) override;
    int GetPocetBajtu() const override { return 6; }
    double GetAsDouble(const char* poziceUdaje) const override;
    Variant GetValue(const char* poziceUdaje) const override;
    void SetAsDouble(char* poziceUdaje, double value) override;
    void SetValue(char* poziceUdaje, const Variant& value) override;
};

// Free text: the field holds the little-endian position of the text in the free-text file; 0 is no text.
class TTypT final : public TTypDral
{
public:
    /// dbVeta is the record holding the field; referenced, not owned.
    TTypT(IDBVeta* dbVeta, bool sifra);
    void NastavVychoziHodnotu(char* poziceUdaje) override;
    int GetPocetBajtu() const override { return 4; }
    std::string GetAsString(const char* poziceUdaje) const override;
    Variant GetValue(const char* poziceUdaje) const override;
    void SetAsString(char* poziceUdaje, const std::string& value) override;
    void SetValue(char* poziceUdaje, const Variant& value) override;

private:
    static std::int32_t GetHodnota(const char* poziceUdaje);
    static void SetHodnota(char* poziceUdaje, std::int32_t pozice);
    void Zapis(char* poziceUdaje, TLatin2String text);

    IDBVeta* FDBVeta;
    bool FSifrovano;
};

// Boolean: one byte, written 0 or 1; any non-zero byte reads as true.
class TTypB final : public TTypDral
{
public:
    void NastavVychoziHodnotu(char* poziceUdaje) override;
    int GetPocetBajtu() const override { return 1; }
    bool GetAsBoolean(const char* poziceUdaje) const override;
    Variant GetValue(const char* poziceUdaje) const override;
    void SetAsBoolean(char* poziceUdaje, bool value) override;
    void SetValue(char* poziceUdaje, const Variant& value) override;
};
