#pragma once
// The tax forms' examples in the tests: the packets of examples/<form>/ checked byte for byte against the
// data sets the tests define (EXAMPLES_UPDATE=1 writes them from those definitions first), and a report
// template prepared over data sets opened on an example's packets.
#include "platform/core/dataset/TClientDataSet.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace testdph {

inline void OverPaketyPrikladu(const std::string& slozka,
                               const std::vector<std::pair<std::string, const TClientDataSet*>>& pakety)
{
    for (const auto& [soubor, data] : pakety) {
        SCOPED_TRACE(soubor);
        if (std::getenv("EXAMPLES_UPDATE"))
            data->SaveToFile(slozka + soubor);
        EXPECT_EQ(ReadFile(slozka + soubor), data->SaveToBytes());
    }
}

struct TOdkaz
{
    const char* Nazev;
    TClientDataSet* DataSet; // its print columns already set
    const char* Paket;       // in the example's folder
};

/// Opens the data sets in the order given, links them under their names, prepares the template from
/// templates/ and returns the text of every printed item; the report's warnings must be none.
inline std::vector<std::string> TextyTisku(TfrxReport& report, const std::string& sablona,
                                           const std::string& slozka, const std::vector<TOdkaz>& odkazy)
{
    for (const TOdkaz& odkaz : odkazy) {
        odkaz.DataSet->SetFileName(slozka + odkaz.Paket);
        odkaz.DataSet->Open();
        report.AddDataSet(odkaz.Nazev, *odkaz.DataSet);
    }
    EXPECT_TRUE(report.LoadFromFile(KALVEX_SOURCE_DIR "/templates/" + sablona)) << report.LoadError();
    report.PrepareReport();
    EXPECT_EQ(report.Warnings(), std::vector<std::string>{});
    std::vector<std::string> texty;
    for (const auto& page : report.PreparedReport().Pages)
        for (const auto& item : page.Items)
            texty.push_back(item.Text.toStdString());
    return texty;
}

} // namespace testdph
