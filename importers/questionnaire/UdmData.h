#pragma once
// TdmData: the data module of the questionnaire importer: the legacy application's employee list and the
// data source the main window's grid and edits show it through.
#include "importers/questionnaire/UDTO_Zamestnanec.h"
#include "importers/questionnaire/UDataSource.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <memory>
#include <string>
#include <vector>

class TdmData
{
public:
    /// argumenty: the program's command-line arguments without the program itself.
    explicit TdmData(std::vector<std::string> argumenty);
    /// Writes the list back when it was changed and not saved yet.
    ~TdmData();
    TdmData(const TdmData&) = delete;
    TdmData& operator=(const TdmData&) = delete;

    /// Opens the employee list; a missing or unreadable list raises and leaves it closed.
    void DataModuleCreate();
    /// A name with a folder part unchanged, otherwise in the program folder.
    static std::string KompletniCesta(const std::string& soubor);
    /// With an argument, "SeznamZam" of section "Start" of the parameter file it names; otherwise
    /// "SeznZam.000" in the current folder.
    std::string SouborSeznamZam() const;
    /// The employees whose trimmed "DotaznikPDF" is not empty, in the list's current order. The list's
    /// current row ends past its last row. An employee number that is not a whole number raises.
    TSeznamZamestnancu SeznamDokumentu();
    /// Orders the list by the field, ascending.
    void TrideniZamestnanci(const std::string& sloupec);
    /// Writes the list back to its file when it was changed, and closes it.
    void UlozSeznam();
    /// Whether the program was given a parameter file: the legacy application started it and waits for
    /// the hand-off.
    bool SParametrem() const { return !FArgumenty.empty(); }

    TClientDataSet cdsSeznamZamestnancu;
    TDataSource dsSeznamZamestnancu;

private:
    std::vector<std::string> FArgumenty;
};
