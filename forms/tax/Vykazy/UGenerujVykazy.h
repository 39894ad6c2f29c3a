#pragma once
// TGenerujVykazy: writes the financial statements of double-entry bookkeeping "DPPDP9" in the "Pisemnost"
// frame, in the writer style: "VetaD" and "VetaP" from the company record, an empty "VetaO" (the schema
// requires it) and one sentence per row of the assets, liabilities and profit and loss data sets, in the
// blocks that the decree's table names. Schema: dppdp9_epo2.xsd. No Qt.
//
// A decree is its table (TVyhlaskaVykazu): "uv_vyhl" and three blocks of sentence, data set and amounts.
// The amounts are whole thousands of crowns, always written, "0" included.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>
#include <vector>

class TClientDataSet;

struct TCastkaVykazu
{
    const char* Atribut;
    const char* Pole;
};

struct TBlokVykazu
{
    const char* Veta;    // "VetaUA", ...
    const char* DataSet; // "Aktiva", "Pasiva" or "Vysledovka"
    std::vector<TCastkaVykazu> Castky;
};

struct TVyhlaskaVykazu
{
    int Vyhlaska; // "uv_vyhl"
    std::vector<TBlokVykazu> Bloky;
};

class TGenerujVykazy : public TGenerujPisemnost
{
public:
    explicit TGenerujVykazy(const TVyhlaskaVykazu& Vyhlaska,
                            const TFormatSettings& AFormatSettings = FormatSettings());

    /// Checks the company record and every line first and raises a message naming the field, the data set
    /// and the record of the first fault, before anything is built: the tax office's number must have 1 to
    /// 4 digits, both period dates must be there and in order, every line number must be 1 to 999 and
    /// every amount a whole number of at most 14 digits. Then builds the whole document in memory from the
    /// first company record. A missing field raises the data set's field-not-found error.
    void Generuj() override;

    // The manager's open data sets; not owned.
    TClientDataSet* FDataSetUdFirmy = nullptr;
    TClientDataSet* FDataSetVysledovka = nullptr;
    TClientDataSet* FDataSetAktiva = nullptr;
    TClientDataSet* FDataSetPasiva = nullptr;

private:
    TClientDataSet& DataSet(const std::string& Nazev) const;
    void ZkontrolujFirmu(TClientDataSet& UdFirmy) const;
    void ZkontrolujRadky(const TBlokVykazu& Blok) const;
    void SlozVetaD(TXmlNode Veta, const TClientDataSet& UdFirmy) const;
    void SlozVetaP(TXmlNode Veta, const TClientDataSet& UdFirmy) const;
    void SlozVetuRadku(TXmlNode Veta, const TBlokVykazu& Blok, const TClientDataSet& Radky) const;

    const TVyhlaskaVykazu& FVyhlaska;
};
