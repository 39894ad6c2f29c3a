#pragma once
// TGenerujPrilohaND25: writes the sickness-benefit attachment "NEMPRI" (/nem/NEMPRI25), one "datovaVeta" per
// claim of the attachment data set: the document with the benefit kind, the insured person, the employment,
// the decisive period with its months, the benefit with the employer's confirmation, the contact and the
// payment ways. The kind is the last true one of the six flags "JeNemoc".."JePrispevek". No Qt.
#include "forms/social/UGenerujFormulareCSSZ.h"

#include <string>
#include <vector>

class TGenerujPrilohaND25 : public TGenerujFormulareCSSZ
{
public:
    using TGenerujFormulareCSSZ::TGenerujFormulareCSSZ;

    /// A missing field raises the data set's field-not-found error; an empty data set, a row without a
    /// benefit kind, without a start date or with a used month whose characters 1-2 are not a month 01-12 or
    /// 4-7 not a year, and a maternity or paternity claim (the data hold no request of the insured, which the
    /// schema requires) raises its message. The document is left unusable then.
    void Generuj() override;

    /// The benefit code of the current row ("NEM", "OSE", "DLO", "PPM", "OPP" or "VPM"); Radek names the row
    /// in the message of a row without any flag.
    std::string PrectiDruhDavky(int Radek) const;
    /// The decision number of the current row (always empty for "VPM").
    std::string PrectiCisloRozhodnuti(int Radek) const;

    // The manager's open data set; not owned.
    TClientDataSet* FDataSetPrilohaND = nullptr;

private:
    // One benefit kind: its flag, code, decision-number field and what its benefit element holds.
    struct TDruh
    {
        const char* Priznak;
        const char* Kod;
        const char* PoleCislaRozhodnuti; // nullptr: no decision number
        void (TGenerujPrilohaND25::*SlozNodePotvrzeni)(TXmlNode) const;
        const char* PredponaPece; // "ose"/"dlo": the three care flags first; else nullptr
        bool Zadost;              // an empty "zadostODavku" follows the confirmation
        bool ZadostChybi;         // ...which the authority needs filled: the claim is refused
    };
    /// The last kind whose flag is true in the current row.
    const TDruh& PrectiDruh(int Radek) const;

    void SlozNodeDokument(TXmlNode Dokument, int Radek) const;
    void SlozNodePojistenec(TXmlNode Pojistenec) const;
    void SlozNodeZamestnani(TXmlNode Zamestnani, int Radek) const;
    void SlozNodeRozhodneObdobi(TXmlNode RozhodneObdobi, int Radek) const;
    void SlozNodeDavka(TXmlNode Davka, int Radek) const;
    void SlozNodePotvrzeniZamestnavateleNEM(TXmlNode Potvrzeni) const;
    void SlozNodePotvrzeniZamestnavateleOCR(TXmlNode Potvrzeni) const;
    void SlozNodePotvrzeniZamestnavatelePPM(TXmlNode Potvrzeni) const;
    void SlozNodePotvrzeniZamestnavateleOPP(TXmlNode Potvrzeni) const;
    void SlozNodePotvrzeniZamestnavateleVPM(TXmlNode Potvrzeni) const;
    void SlozNodeKontaktPracovnik(TXmlNode Kontakt) const;
    void SlozNodePlatebniSpojeni(TXmlNode PlatebniSpojeni) const;

    bool Priznak(const char* Pole) const;
};
