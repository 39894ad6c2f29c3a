/*
 * Looks up a description's data sets by key and checks a description once, throwing an Exception
 * that names the form and the offending key.
 */
#include "frame/TPopisFormulare.h"

#include "platform/core/types/Exception.h"

#include <algorithm>

std::size_t TPopisFormulare::IndexDataSetu(const std::string& KlicDataSetu) const
{
    // Linear search that returns the first match; ZkontrolujPopis rejects duplicate keys, so that
    // match is the only one.
    for (std::size_t i = 0; i < DataSety.size(); ++i)
        if (KlicDataSetu == DataSety[i].Klic)
            return i;
    throw Exception("Formulář " + std::string(Klic) + " nemá datovou sadu " + KlicDataSetu);
}

void ZkontrolujPopis(const TPopisFormulare& Popis)
{
    const std::string formular = "Formulář " + std::string(Popis.Klic) + ": ";
    // Counts the entries equal to klic; it serves both the data-set keys and the generator's
    // bindings.
    auto kolikrat = [](const auto& seznam, const std::string& klic) {
        return std::count_if(seznam.begin(), seznam.end(), [&](const auto& k) { return klic == k; });
    };
    std::vector<std::string> klice;
    for (const TDataSetFormulare& dataSet : Popis.DataSety) {
        if (kolikrat(klice, dataSet.Klic) > 0)
            throw Exception(formular + "datová sada " + dataSet.Klic + " je v popisu dvakrát");
        // Only the keys pushed so far count, so order matters: sets listed as A, then B with
        // Master "A", pass, while B listed before A throws.
        if (dataSet.Master && kolikrat(klice, dataSet.Master) == 0)
            throw Exception(formular + "datová sada " + dataSet.Klic + " navazuje na " + dataSet.Master +
                            ", která před ní v popisu není");
        klice.push_back(dataSet.Klic);
    }
    const std::vector<std::string>& vazby = Popis.Uloz.Klice;
    if (vazby.empty())
        return; // print only, or a save call of the manager's own that reads its data sets by key
    for (const std::string& vazba : vazby) {
        if (kolikrat(klice, vazba) == 0)
            throw Exception(formular + "generátor dostává datovou sadu " + vazba + ", kterou popis nemá");
        if (kolikrat(vazby, vazba) > 1)
            throw Exception(formular + "generátor dostává datovou sadu " + vazba + " dvakrát");
    }
    // Checked the other way round as well: a described data set that no generator field receives
    // throws.
    for (const std::string& klic : klice)
        if (kolikrat(vazby, klic) == 0)
            throw Exception(formular + "datovou sadu " + klic + " nedostává žádné pole generátoru");
}
