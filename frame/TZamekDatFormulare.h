#pragma once
// TZamekDatFormulare: one window per form's data. Held for the life of the window, it locks a lock file in
// the real folder (links followed) of every file the form reads and writes back, its hand-off and identifier
// files included, named after the form type, with the locks other programs see (flock and record locks). The
// file holds no data: any clerk who may read it locks it, whoever made it, so that clerks of one group share
// a data folder; one made here is readable by all (0644, whatever the umask). The folders are locked in one
// fixed order, so that two windows reaching for the same folders never each hold part of them. A second
// window of the same form on any of the same data is refused before it touches a file, however its parameter
// file names them; windows on other data go on side by side.
#include <string>
#include <vector>

class TZamekDatFormulare
{
public:
    /// Throws Exception with ZpravaObsazeno when another window (in any process, of any clerk) holds one of
    /// the locks, and one naming the lock file when a lock file cannot be used: one the clerk may not even
    /// read (RadaNelzePouzit), or anything at its name but a regular, empty file with a single name (a link,
    /// a folder, a further name of a data file, a file with data: RadaNeniZamek), which is left unchanged.
    TZamekDatFormulare(const std::vector<std::string>& SouboryDat, const std::string& TypFormulare);
    ~TZamekDatFormulare();
    TZamekDatFormulare(const TZamekDatFormulare&) = delete;
    TZamekDatFormulare& operator=(const TZamekDatFormulare&) = delete;

    static constexpr const char* ZpravaObsazeno =
        "Data formuláře jsou otevřena v jiném okně programu. Zavřete to okno (může jít i o okno jiného "
        "uživatele) a formulář otevřete znovu.";
    /// What the clerk may do about a lock file that cannot be used.
    static constexpr const char* RadaNelzePouzit =
        "Soubor zámku neobsahuje žádná data: když formulář nemá nikdo otevřený, odstraňte jej (nebo o to "
        "požádejte správce) a formulář otevřete znovu.";
    /// What the clerk may do about something else at the lock file's name (a link, a folder, a file with data
    /// or with a further name): the window changed nothing in it.
    static constexpr const char* RadaNeniZamek =
        "Okno v něm nic nezměnilo. Přesuňte jej jinam nebo přejmenujte (nebo o to požádejte správce) a "
        "formulář otevřete znovu.";
    /// The lock file's name in a folder: hidden, one per form type.
    static std::string NazevZamku(const std::string& TypFormulare);
    /// The real folders (links followed, with a trailing "/") of the files, each once, in the order they are
    /// locked.
    static std::vector<std::string> SlozkyDat(const std::vector<std::string>& SouboryDat);

private:
    void Zamkni(const std::string& Cesta);

    std::vector<int> FZamky;
};
