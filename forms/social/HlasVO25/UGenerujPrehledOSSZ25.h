#pragma once
// TGenerujPrehledOSSZ25: writes the monthly premium statement "pvpoj" (/POJ/PVPOJ2025) from the first row
// of the statement data set and the rows of the discount data set. Schema: PVPOJ25.xsd of the
// social-security administration. No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"
#include "platform/core/types/Currency.h"

class TGenerujPrehledOSSZ25 : public TGenerujFormulareCSSZ
{
public:
    using TGenerujFormulareCSSZ::TGenerujFormulareCSSZ;

    /// A missing field raises the data set's field-not-found error; an empty statement, a date missing
    /// where the schema needs one, an amount that is not whole crowns or hours with more than two decimals
    /// raises its message. Nothing is saved then.
    void Generuj() override;

    // The manager's open data sets; not owned.
    TClientDataSet* FDataSetOSSZ = nullptr;
    TClientDataSet* FDataSetSlevySP = nullptr;

private:
    void SlozOkres(TXmlNode Okres) const;
    void SlozObdobi(TXmlNode Obdobi) const;
    void SlozZamestnavatel(TXmlNode Zamestnavatel) const;
    void SlozPojistne(TXmlNode Pojistne) const;
    void SlozSlevaZamestnavatele(TXmlNode Sleva) const;
    void SlozSlevyZamestnancu(TXmlNode Slevy) const;
    void SlozPlatebniUdaje(TXmlNode PlatebniUdaje) const;
    void SlozPracovnik(TXmlNode Pracovnik) const;
    void SlozSlevaZamestnanci(TXmlNode SlevaZamestnanci) const;
    void SlozZamestnanec(TXmlNode Zamestnanec, int Radek) const;
    int PocetZamestnancuSleva() const;

    /// The amount of the field in whole crowns; a fraction, or a negative value unless allowed, raises
    /// 'Řádek <Radek>: pole "<Pole>" neobsahuje celé koruny: <value>' (the schema's amounts are digits
    /// only).
    static Currency CeleKoruny(const TClientDataSet& Data, const std::string& Pole, int Radek,
                               bool Zaporne = false);
};
