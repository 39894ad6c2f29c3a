#pragma once
// TGenerujFormulareCSSZ: the base of the social-security documents that carry one form per row of a data
// set (the end-of-incapacity report, the agreements report, the sickness-benefit attachment...): the root
// in the document's namespace with its attributes and "VENDOR", the rows walked First..Eof with one element
// each numbered "poradoveCislo" 1, 2, 3..., and a save that replaces a file only by a complete one. Every
// element is in the root's namespace without a prefix. A document of one form (the monthly premium
// statement) uses the root, the format and the save alone. No Qt.
//
// A generator derives from it and builds in Generuj:
//     TXmlNode koren = ZalozDokument("PodaniHZUPN", "/nem/HZUPN20",
//                                    {{"version", "2020.0"}, {"partialAccept", "A"}}, "2020.01");
//     PridejFormularZaKazdyRadek(koren, "FormularHZUPN", data, [&](TXmlNode formular, int radek) { ... });
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

class TClientDataSet;

class TGenerujFormulareCSSZ
{
public:
    /// Numbers are written with "." whatever the settings say (FormatSettingsCSSZ).
    explicit TGenerujFormulareCSSZ(const TFormatSettings& AFormatSettings = FormatSettings());
    virtual ~TGenerujFormulareCSSZ() = default;

    /// Builds the whole document in memory; writes nothing to disk. A refusal raises Exception.
    virtual void Generuj() = 0;
    /// Saves the document as UTF-8, an existing file replaced only by a complete one. Returns true: the file
    /// is saved (a failed write raises). The form's description names the schema the manager checks it with.
    virtual bool Uloz(const std::string& Soubor) const;

    const TXmlDocument& Dokument() const { return FXMLDoc; }

protected:
    /// Empties the document and makes the root element in NamespaceCSSZ(Cesta) with the attributes in their
    /// order, then the child "VENDOR" with the product's name and this document's version (no "VENDOR"
    /// for a document whose schema has none: VerzeProduktu empty).
    TXmlNode ZalozDokument(const std::string& Koren, const std::string& Cesta,
                           std::initializer_list<std::pair<const char*, std::string>> Atributy,
                           const std::string& VerzeProduktu);
    /// Appends one element per row of the data set, First..Eof, numbered "poradoveCislo" from 1;
    /// SlozFormular fills each from the current row, given the row's number; each element is recorded as
    /// filled from its row, for the schema's findings. The cursor is left after the
    /// last row. A data set without rows adds none: a document whose schema needs a form refuses that
    /// itself (PotrebneRadky) before it is built.
    static void
    PridejFormularZaKazdyRadek(TXmlNode Koren, const std::string& NazevPrvku, TClientDataSet& Radky,
                               const std::function<void(TXmlNode Formular, int Radek)>& SlozFormular);

    TXmlDocument FXMLDoc;
    TFormatSettings FFormatSettings;
};
