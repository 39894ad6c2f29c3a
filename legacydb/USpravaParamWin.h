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
    /// file holds); nothing is written then. A link at the name is followed only when root or the running
    /// user owns it (OpenDataFile); another user's link raises, naming it and its owner, and nothing is
    /// opened through it.
    void Execute(bool importovano);
    bool Hotovo() const { return FHotovo; }

    /// Whether the hand-off can be recorded, asked before anything is saved or sent: the file at the path
    /// (its name in any letter case) is opened for writing under the same rules as Execute and closed again.
    /// Raises Exception naming the file, its owner and what to do when it cannot be written; nothing when it
    /// does not exist yet (the legacy application makes it, and the write waits for it).
    static void OverZapis(const std::string& cestaParamWin);

private:
    bool FHotovo = false;
    std::string FCestaParamWin;
};
