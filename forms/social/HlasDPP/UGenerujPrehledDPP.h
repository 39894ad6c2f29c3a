#pragma once
// TGenerujPrehledDPP: writes the report of agreements to perform work "podaniVpdpp" (/VPDPP/2024), one
// "formularVpdpp" per row of the report data set: period, employer, employee, and the action with its
// dates and income. No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"

class TGenerujPrehledDPP : public TGenerujFormulareCSSZ
{
public:
    using TGenerujFormulareCSSZ::TGenerujFormulareCSSZ;

    /// A missing field raises the data set's field-not-found error, a row without a birth or start date its
    /// message (a day-zero date would be filed as 1899-12-30). Nothing is saved then. An empty data set gives
    /// the root with "VENDOR" only; the action code is written as it stands.
    void Generuj() override;

    // The manager's open data set; not owned.
    TClientDataSet* FDataSetHlaseni = nullptr;

private:
    void SlozNodeHlavicka(TXmlNode Hlavicka) const;
    void SlozNodeZamestnavatel(TXmlNode Zamestnavatel) const;
    void SlozNodeZamestnanec(TXmlNode Zamestnanec, int Radek) const;
    void SlozNodeVykazPrijmu(TXmlNode Vykaz, int Radek) const;
};
