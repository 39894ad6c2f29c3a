#pragma once
// TSpravaParamWin: one attempt at the hand-off write: "Konec" and "Importovano" into the last record of the
// hand-off file, in place.
#include <string>

class TSpravaParamWin
{
public:
    explicit TSpravaParamWin(std::string cestaParamWin) : FCestaParamWin(std::move(cestaParamWin)) {}

    /// A file that is missing or held by the legacy application is not ready yet: Hotovo stays false and
    /// nothing is raised. A file that can never be opened raises with the file and the reason (no access, a
    /// read-only disk, a folder at its name, a path through a file). A file that cannot take the record
    /// raises ("Parametricky soubor je prazdny", an
    /// indexed or unreadable header, a record length other than 2, a header counting more records than the
    /// file holds); nothing is written then.
    void Execute(bool importovano);
    bool Hotovo() const { return FHotovo; }

private:
    bool FHotovo = false;
    std::string FCestaParamWin;
};
