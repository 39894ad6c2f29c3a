#pragma once
// Attributes that record classes put on their properties: the legacy field behind each property.
#include <typeindex>

// The base of every attribute a property table can carry (field attributes here, CSV column attributes in
// the identifier importer).
class TCustomAttribute
{
public:
    virtual ~TCustomAttribute() = default;
};

// Whether a field is stored as is or scrambled (PouzijSifru).
enum TSifrovano
{
    sifraNe,
    sifraAno
};

class DralTyp : public TCustomAttribute
{
public:
    /// The field's type letter.
    virtual char GetZnakTypu() const = 0;
};

// The attribute's exact class: the key of the declaration registry.
using DralTypClass = std::type_index;

class DralTypF : public DralTyp
{
public:
    DralTypF(int aCislicPredCarkou, int aCislicZaCarkou)
        : CislicPredCarkou(aCislicPredCarkou), CislicZaCarkou(aCislicZaCarkou)
    {
    }
    char GetZnakTypu() const override { return 'F'; }
    int CislicPredCarkou;
    int CislicZaCarkou;
};

class DralTypA : public DralTyp
{
public:
    DralTypA(int aDelka, TSifrovano aSifra) : Delka(aDelka), Sifra(aSifra) {}
    char GetZnakTypu() const override { return 'A'; }
    int Delka;
    TSifrovano Sifra;
};

class DralTypN : public DralTyp
{
public:
    explicit DralTypN(int aDelka) : Delka(aDelka) {}
    char GetZnakTypu() const override { return 'N'; }
    int Delka;
};

class DralTypD : public DralTyp
{
public:
    char GetZnakTypu() const override { return 'D'; }
};

class DralTypT : public DralTyp
{
public:
    explicit DralTypT(TSifrovano aSifra) : Sifra(aSifra) {}
    char GetZnakTypu() const override { return 'T'; }
    TSifrovano Sifra;
};

class DralTypB : public DralTyp
{
public:
    char GetZnakTypu() const override { return 'B'; }
};
