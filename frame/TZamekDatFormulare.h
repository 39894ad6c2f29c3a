#pragma once
// TZamekDatFormulare: one window per form's data. Held for the life of the window, it locks a lock file
// beside the parameter file (where the form's data lie), named after the form type, with the locks other
// programs see (flock and record locks). A second window of the same form on the same data is refused before
// it touches a file. Windows on other data, from the same program folder, go on side by side.
#include <string>

class TZamekDatFormulare
{
public:
    /// Throws Exception with ZpravaObsazeno when another window (in any process) holds the lock.
    TZamekDatFormulare(const std::string& CestaINI, const std::string& TypFormulare);
    ~TZamekDatFormulare();
    TZamekDatFormulare(const TZamekDatFormulare&) = delete;
    TZamekDatFormulare& operator=(const TZamekDatFormulare&) = delete;

    static constexpr const char* ZpravaObsazeno = "Data formuláře jsou otevřena v jiném okně programu";
    /// The lock file's name in a folder: hidden, one per form type.
    static std::string NazevZamku(const std::string& TypFormulare);

private:
    int FZamek = -1;
};
