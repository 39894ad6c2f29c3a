#pragma once
// TGenerujJMHZ: builds the employer's monthly report (JMHZ) of the social-security administration, schema
// version 1.4.3.4 (jmhzPodani.xsd), as one XML document in memory from four open data sets: payroll rows,
// dependants, employer's premium discounts and the one-row summary of the month.
#include "forms/social/JMHZ/UKompletMzda.h"
#include "forms/social/JMHZ/UTransferGuid.h"
#include "frame/UZaznamPuvodu.h"
#include "platform/core/types/TDateTime.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TClientDataSet;
class TZapisDoXML;

struct THlavickaJMHZ
{
    std::string IdPodani;
    std::string TypPodani;
    std::string VariabilniSymbol;
    int Mesic = 0;
    int Rok = 0;
    TDateTime DatumVyplneni = 0;
    int BalikPoradi = 0;
    int BalikyPocet = 0;
    int FormularePocetVBaliku = 0;
    int FormularePocetCelkem = 0;
};

struct TVendorInfo
{
    std::string ProductName;
    std::string ProductVersion;
};

// Kind of activity of a payroll row, from its DruhCin: it chooses the body of the person form.
enum class TTypMzdy
{
    Neznamy = 0,
    BezPriznaku = 1,
    CinnostKS = 2,
};

/// The path of the report's own namespace (prefix n1) behind the authority's namespace host.
inline constexpr const char* CestaNamespaceJMHZ = "/JMHZ/podani/1.0";
/// The authority's schema of the report, looked for in the program folder.
inline constexpr const char* SchemaJMHZ = "jmhzPodani.xsd";
/// The most person forms the authority takes in one package (the schema's "formularOsoby" maxOccurs).
inline constexpr int MaxFormularuOsobVBaliku = 1500;
/// The one entry of the report's ZIP form.
inline constexpr const char* ZaznamZIPJMHZ = "JMHZ.xml";

class TGenerujJMHZ
{
public:
    /// The clock gives the day the report is filled in; tests fix it.
    using THodiny = std::function<TDateTime()>;

    /// Keeps a copy of the settings with "." as the decimal separator, whatever they say.
    explicit TGenerujJMHZ(THodiny Hodiny = Today, const TFormatSettings& Nastaveni = FormatSettings());
    ~TGenerujJMHZ();
    TGenerujJMHZ(const TGenerujJMHZ&) = delete;
    TGenerujJMHZ& operator=(const TGenerujJMHZ&) = delete;

    /// Builds the whole document from the four data sets. First refuses what the data alone decide (a month
    /// outside 1–12, an employee number the identifier list cannot hold: ZkontrolujDataJMHZ), so that
    /// nothing is written for such a month. Raises Exception ("Nenalezena hlavní mzda", "tento typ mzdy
    /// neumím zpracovat", more person forms than one package holds) or the data set's error; the document
    /// must then not be saved.
    void Generuj();

    /// Saves the built document in FormatFile's form: "XML" (validated) or "ZIP", exactly so; any other
    /// format raises "Zadán neznámý formát, podporován jen XML a ZIP" and writes nothing.
    bool Uloz(const std::string& Soubor);
    /// Saves the document and validates the file against the authority's schema; an invalid file stays
    /// and is reported through the message callback. Returns whether it is valid.
    bool UlozXML(const std::string& Soubor);
    /// Saves a new archive holding the document as its one entry "JMHZ.xml"; no validation.
    bool UlozZIP(const std::string& Soubor);

    /// Shows a message to the user (the manager's message box); by default nothing is shown.
    using TZobrazZpravu = std::function<void(const std::string&)>;
    void SetZobrazZpravu(TZobrazZpravu ZobrazZpravu) { FZobrazZpravu = std::move(ZobrazZpravu); }

    const TXmlDocument& XMLDoc() const { return *FXMLDoc; }
    /// Where each person form came from: the employee, and the fields behind its elements.
    const TZaznamPuvodu& Puvod() const { return FPuvod; }

    const std::string& FormatFile() const { return FFormatFile; }
    void SetFormatFile(const std::string& Format) { FFormatFile = Format; }
    TClientDataSet* DataSetMzda() const { return FDataSetMzda; }
    void SetDataSetMzda(TClientDataSet* DataSet) { FDataSetMzda = DataSet; }
    TClientDataSet* DataSetDeti() const { return FDataSetDeti; }
    void SetDataSetDeti(TClientDataSet* DataSet) { FDataSetDeti = DataSet; }
    TClientDataSet* DataSetSlevaSP() const { return FDataSetSlevaSP; }
    void SetDataSetSlevaSP(TClientDataSet* DataSet) { FDataSetSlevaSP = DataSet; }
    TClientDataSet* DataSetSouhrn() const { return FDataSetSouhrn; }
    void SetDataSetSouhrn(TClientDataSet* DataSet) { FDataSetSouhrn = DataSet; }

    /// The employees of the last run, in the order of their main records.
    const std::vector<std::unique_ptr<TKompletMzda>>& SeznamMezd() const { return FSeznamMezd; }

    static TTypMzdy ZjistiTypMzdy(const std::string& DruhCin);

protected:
    // The refusals' limits; only a benchmark of the build's scaling sets them higher.
    int FMaxFormularuOsob = MaxFormularuOsobVBaliku;
    int FMaxCisPrac = MaxCisPracSeznamuGuid;

private:
    void NactiRadky();
    void SlozZamestnance();
    TKompletMzda* KompletMzdaDleCisPrac(int CisPrac) const;

    void VytvorRootNodeAAtributy();
    void VytvorVendor(const TVendorInfo& Info);
    void SlozNodeHlavicka(TXmlNode Node, const THlavickaJMHZ& Hlavicka);
    void SlozNodeSouhrn(TXmlNode Node);
    void SlozNodeDanUdajeMesic(TXmlNode Node);
    void SlozNodePVPOJ(TXmlNode Node);

    void SlozNodeFormulareOsob(TXmlNode Node);
    void SlozNodeFormularOsoby(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda);
    void SlozNodeHlavickaOsoby(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeOsobaBezPriznaku(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda);
    void SlozNodeOsobaCinnostKS(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda);
    void SlozNodeIdentifikace(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeSouhrnDataZec(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeSouhrnDataZecKS(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodePrijmy(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeDanovyBlok(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeZalohaNaDan(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeZvlastniSazbaDane(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeProhlaseniPoplatnikaDane(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeZvyhodneniDetiMesic(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeJinaOsoba(TXmlNode Node, const TDeti& Osoba);
    void SlozNodeVyzivovaneDite(TXmlNode Node, const TDeti& Dite);
    void SlozNodeMzdaCista(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeZdravPojZamestnavatel(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeZdravPojZamestnanec(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodePojisteni(TXmlNode Node, const TKompletMzda& Zamestnanec, const TMzda& Mzda,
                           bool BezPriznaku);
    void SlozNodeTrvani(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeVymerovaciZaklad(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeVymerovaciZakladParagraf5(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeEldp(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeVylouceneDny(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeOdecitaneDny(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeSlevaZamestnance(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeSlevaZamestnavatele(TXmlNode Node, const TKompletMzda& Zamestnanec);
    void SlozNodeVykonavanaPozice(TXmlNode Node, const TMzda& Mzda);
    void SlozNodePrubehZamestnani(TXmlNode Node, const TMzda& Mzda);
    void SlozNodePrijem(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeMzda(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeMzdaRozpad(TXmlNode Node, const TMzda& Mzda);
    void SlozNodeNahrady(TXmlNode Node, const TMzda& Mzda);

    TZapisDoXML Zapis(TXmlNode Node) const;

    THodiny FHodiny;
    TDate FKonecMesice = 0; // the last day of the reported month
    TZobrazZpravu FZobrazZpravu;
    TZaznamPuvodu FPuvod; // the employee of each person form, for the schema's findings
    std::unique_ptr<TXmlDocument> FXMLDoc;
    TXmlNode FRootNode;
    TFormatSettings FFormatSettings;
    std::string FFormatFile;
    std::vector<std::unique_ptr<TKompletMzda>> FSeznamMezd;
    std::unordered_map<int, TKompletMzda*> FMzdaDleCisPrac; // the first main record of each number
    TClientDataSet* FDataSetSlevaSP = nullptr;
    TClientDataSet* FDataSetMzda = nullptr;
    TClientDataSet* FDataSetDeti = nullptr;
    TClientDataSet* FDataSetSouhrn = nullptr;

    // The rows of the run; the employees above only refer to them.
    std::vector<std::unique_ptr<TMzda>> FMzdy;
    std::vector<std::unique_ptr<TDeti>> FDeti;
    std::vector<std::unique_ptr<TSlevaSP>> FSlevySP;
};
