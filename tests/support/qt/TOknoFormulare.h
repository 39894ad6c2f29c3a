#pragma once
// TOknoFormulare: the world of one window test of a form: a program folder that is also the current
// folder, holding the form's example (examples/<folder>/) and its templates, the test's own list of
// managers, the dialog fake, and the main window over a parameter file, activated as the user starts it.
#include "frame/UfrmZorvanik.h"
#include "support/TRegistrSpravScope.h"
#include "support/TestFiles.h"
#include "support/qt/TFakeUserDialogs.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

class TOknoFormulare
{
public:
    TOknoFormulare() : FPuvodniSlozka(std::filesystem::current_path())
    {
        // The examples name their data files "./X.cds", against the folder the program runs in.
        std::filesystem::current_path(FProgram.Path());
        // Installed beside the program, as the build and the installation put them.
        CopySchemas(FProgram.Path());
    }
    ~TOknoFormulare() { std::filesystem::current_path(FPuvodniSlozka); }
    TOknoFormulare(const TOknoFormulare&) = delete;
    TOknoFormulare& operator=(const TOknoFormulare&) = delete;

    /// Copies every file of examples/<slozka>/ into the program folder.
    void InstalujPriklad(const std::string& slozka)
    {
        for (const auto& f : std::filesystem::directory_iterator(KALVEX_SOURCE_DIR "/examples/" + slozka))
            if (f.is_regular_file())
                std::filesystem::copy_file(f.path(), FProgram.File(f.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    /// Copies templates/<nazev> beside the program, as the build installs it; a template the build makes
    /// (one layout under several names) comes from the build's templates/.
    void InstalujSablonu(const std::string& nazev)
    {
        std::filesystem::path zdroj = KALVEX_SOURCE_DIR "/templates/" + nazev;
        if (!std::filesystem::exists(zdroj))
            zdroj = KALVEX_BINARY_DIR "/templates/" + nazev;
        std::filesystem::copy_file(zdroj, FProgram.File(nazev),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    /// The window over the parameter file of that name in the program folder, after its first activation.
    std::unique_ptr<TfrmZorvanik> Okno(const std::string& ini)
    {
        auto okno = std::make_unique<TfrmZorvanik>(FProgram.File(ini));
        okno->FormActivate();
        return okno;
    }
    /// As above over a parameter file written from the text.
    std::unique_ptr<TfrmZorvanik> OknoZTextu(const std::string& text, const std::string& ini = "param.ini")
    {
        WriteFile(FProgram.File(ini), text);
        return Okno(ini);
    }

    /// The window's manager as the class the test expects.
    template <class TSprava> static TSprava& Sprava(const TfrmZorvanik& okno)
    {
        auto* sprava = dynamic_cast<TSprava*>(okno.SpravaForm());
        if (!sprava)
            throw std::runtime_error("the window did not make the expected manager");
        return *sprava;
    }

    TTempFolder FProgram;
    TRegistrSpravScope FRegistr{FProgram.Path()};
    TInstalledDialogs FDialogs;

private:
    std::filesystem::path FPuvodniSlozka;
};
