#pragma once
// TIniCSSZ: the paths of "cssz.ini" in the program folder: the outside form filler and the form templates
// it fills. Read once; a missing file or key gives an empty path, and so does a file that someone other than
// root and the running user could have written (Chyba says why). No Qt.
#include <string>

class TIniCSSZ
{
public:
    /// The settings of the program folder, read on the first call. Read again only when the program folder
    /// has been pointed elsewhere (tests install the program in temporary folders).
    static const TIniCSSZ& Instance();

    /// Reads "cssz.ini" in the folder.
    explicit TIniCSSZ(const std::string& SlozkaProgramu);

    const std::string& CestaFormFiller() const { return FCestaFormFiller; }
    const std::string& CestaPrihlaska() const { return FCestaPrihlaska; }
    const std::string& CestaRELDP() const { return FCestaRELDP; }
    const std::string& CestaPrehled() const { return FCestaPrehled; }
    const std::string& CestaPrilohaND() const { return FCestaPrilohaND; }
    /// Why the file was not read (it may not be trusted, or could not be read), naming it; empty otherwise.
    const std::string& Chyba() const { return FChyba; }

private:
    std::string FSlozkaProgramu;
    std::string FCestaFormFiller;
    std::string FCestaPrihlaska;
    std::string FCestaRELDP;
    std::string FCestaPrehled;
    std::string FCestaPrilohaND;
    std::string FChyba;
};
