#pragma once
// Test helpers of the questionnaire importer: bytes written as hex, and a program folder holding the
// stand-in reader with the argument lists it was run with.
#include "platform/core/files/FileSystem.h"
#include "support/TestFiles.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// "FF 00 1A" as three bytes; blanks between the pairs are ignored.
inline std::string ZHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return bytes;
}

// The stand-in reader installed as "Pelmorix" in a temporary program folder, which is the program folder
// for the object's life.
class TInstalovanaCtecka
{
public:
    TInstalovanaCtecka()
    {
        std::filesystem::copy_file(KALVEX_PELMORIX_STAND_IN, FProgram.File("Pelmorix"));
        SetProgramFolder(FProgram.Path());
    }
    ~TInstalovanaCtecka() { SetProgramFolder(""); }
    TInstalovanaCtecka(const TInstalovanaCtecka&) = delete;
    TInstalovanaCtecka& operator=(const TInstalovanaCtecka&) = delete;

    /// The argument lists of every run so far, read from the log the stand-in keeps beside itself.
    std::vector<std::vector<std::string>> Behy() const
    {
        std::vector<std::vector<std::string>> behy;
        const std::string cesta = FProgram.File("Pelmorix.log");
        if (!FileExists(cesta))
            return behy;
        const std::string log = ReadFile(cesta);
        std::size_t pozice = 0;
        while (pozice < log.size()) {
            const std::size_t konec = log.find('\n', pozice);
            const int pocet = std::stoi(log.substr(pozice, konec - pozice));
            pozice = konec + 1;
            std::vector<std::string> argumenty;
            for (int i = 0; i < pocet; ++i) {
                const std::size_t nula = log.find('\0', pozice);
                argumenty.push_back(log.substr(pozice, nula - pozice));
                pozice = nula + 1;
            }
            behy.push_back(argumenty);
            ++pozice; // the closing newline
        }
        return behy;
    }
    /// The program folder with a trailing '/'.
    const std::string& Slozka() const { return FProgram.Path(); }
    std::string File(const std::string& name) const { return FProgram.File(name); }

private:
    TTempFolder FProgram;
};

// A temporary folder of its own as the system's temporary folder (TMPDIR) for the object's life: the
// window's start removes what it takes for leftovers of killed runs there, and must not reach the folders
// of other programs' runs.
class TVlastniTMPDIR
{
public:
    TVlastniTMPDIR()
    {
        if (const char* predtim = std::getenv("TMPDIR"))
            FPredtim = predtim;
        ::setenv("TMPDIR", FSlozka.Path().c_str(), 1);
    }
    ~TVlastniTMPDIR()
    {
        if (FPredtim)
            ::setenv("TMPDIR", FPredtim->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TVlastniTMPDIR(const TVlastniTMPDIR&) = delete;
    TVlastniTMPDIR& operator=(const TVlastniTMPDIR&) = delete;
    std::string File(const std::string& name) const { return FSlozka.File(name); }

private:
    TTempFolder FSlozka;
    std::optional<std::string> FPredtim;
};
