#pragma once
// TGenerujKonHlaseni25: writes the VAT control statement "DPHKH1" in the "Pisemnost" frame through the
// value writer, straight into its file, from the current records of "UdFirmy" and "HlavaDPH" and every row
// of the statement: the rows sorted into the sections A1-A5 and B1-B3 by their "OddilDPH", the sums of A5
// and B3 and the summary "VetaC". Schema: dphkh1_epo2.xsd of the financial administration's electronic
// filing. No Qt.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/Currency.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlStreamWriter.h"

#include <string>
#include <utility>
#include <vector>

class TClientDataSet;
class TFieldHandles;
struct TAtributRadkuKH;

class TGenerujKonHlaseni25 : public TGenerujPisemnost
{
public:
    /// Amounts and dates are written with the settings (the program's by default).
    explicit TGenerujKonHlaseni25(const TFormatSettings& AFormatSettings = FormatSettings());

    /// Checks the rows, sorts them into their sections and sums them; writes nothing. Refuses a row whose
    /// section code is not one of the eight (blank codes stay out), an A1 or B1 row whose "KodDPH" is not a
    /// whole number above 0, an A4 row whose "KodDPH" has no second character, and an amount or a sum of
    /// amounts beyond what an amount holds, naming the row, the field and the section. A missing field
    /// raises the data set's field-not-found error, a value that does not convert the platform's conversion
    /// error.
    void Generuj() override;
    /// Writes the statement straight into the file, element by element from the rows, with no document in
    /// memory: a complete file or none. Returns true (a failed write raises).
    bool Uloz(const std::string& Soubor) const override;
    /// The bytes Uloz writes.
    std::string Xml() const override;

    /// The country code in front of a tax ID: its first two characters, in upper case as the authority's
    /// list of countries writes them ("de811234567" gives "DE").
    static std::string StatDleDIC(const std::string& DIC);
    /// The section code of the current row as it is compared: trimmed and upper-cased ("a1 " is "A1").
    static std::string KodOddilu(const TClientDataSet& Radky);

    // The manager's open data sets; not owned.
    TClientDataSet* FDataSetUdFirmy = nullptr;
    TClientDataSet* FDataSetHlavaDPH = nullptr;
    TClientDataSet* FDataSetRadkyHlaseni = nullptr;

private:
    // The totals of "VetaC", summed by Generuj.
    struct TCelkem
    {
        Currency Celkem1, Celkem2, Celkem40, Celkem41, Celkem25, Celkem10, Celkem11, CelkemA2;
    };
    // The amounts of a sentence of sums (A5, B3), summed by Generuj over the section's rows.
    struct TSoucetOddilu
    {
        Currency Dan1, Dan2, Zaklad1, Zaklad2;
    };
    // One section of the statement: its code and sentence, the attributes of a row's sentence (none for
    // the sums of A5 and B3, written once over all their rows) and the totals of "VetaC" that its "Zaklad1"
    // and "Zaklad2" feed.
    struct TOddil
    {
        const char* Kod;
        const char* Veta;
        const std::vector<TAtributRadkuKH>* Atributy;
        Currency TCelkem::*Zaklad1;
        Currency TCelkem::*Zaklad2;
    };
    static const std::vector<TOddil>& Oddily();
    // The attributes of "VetaC" in the order written, each with its total.
    static const std::vector<std::pair<const char*, Currency TCelkem::*>>& AtributyVetyC();

    void KontrolujRadky(TClientDataSet& Radky) const;
    /// Sums every section's amounts into FSoucty and FCelkem, each addition checked.
    void SectiOddily(TClientDataSet& Radky);
    void Zapis(TXmlOutput& Vystup) const;
    void SlozVetaD(TXmlStreamWriter& Xml) const;
    void SlozVetaP(TXmlStreamWriter& Xml) const;
    /// CislaRadku: the section's rows (RecNo) in data-set order; Soucet: its sums.
    void SlozOddil(TXmlStreamWriter& Xml, const TOddil& Oddil, TClientDataSet& Radky,
                   const std::vector<int>& CislaRadku, const TSoucetOddilu& Soucet) const;
    /// One row's sentence of the section from the current record.
    void SlozVetuRadku(TXmlStreamWriter& Xml, const TOddil& Oddil, const TFieldHandles& Pole) const;
    void SlozVetaC(TXmlStreamWriter& Xml) const;

    // The rows of each section (RecNo) and their sums, as Generuj sorted and summed them.
    std::vector<std::vector<int>> FRadkyOddilu;
    std::vector<TSoucetOddilu> FSoucty;
    TCelkem FCelkem;
    bool FVygenerovano = false;
};
