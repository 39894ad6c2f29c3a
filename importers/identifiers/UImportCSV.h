#pragma once
// TImportCSV<T>: reads a CSV file whole, cleans the line breaks inside quoted cells, and hands out one
// record object of class T per data line, its SloupecCSV properties filled from the line's cells.
//
// Reading rules: the text is UTF-8 (a byte-order mark is skipped) or windows-1250; lines end at CR, LF or
// CRLF; the lines before the first data line are headers; the data end at the last line or the first line
// that is blank after trimming. Cells are separated by the delimiter only and are neither trimmed nor
// converted; a cell that begins with a double quote runs to its closing quote, a doubled quote inside
// standing for one.
//
// A file is refused whole, before any line is handed out, when a line is longer than 64 KB, when a file
// read as UTF-8 is not valid UTF-8 (a windows-1250 export would lose every Czech letter), or when a quoted
// cell is never closed (every later line would vanish into it). Every message names the file's own line.
#include "importers/identifiers/IVstupTransfer.h"
#include "importers/identifiers/USpravaCSVAtributy.h"
#include "legacydb/UTransferInterface.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

enum class TEncoding
{
    UTF8,
    Windows1250,
};

// The part of the reader that does not depend on the record class: file, lines and cells.
class TImportCSVRadky : public IVstupTransfer
{
public:
    TImportCSVRadky(std::string souborCSV, int prvniRadek, TEncoding encoding, char delimer);

    /// Reads and cleans the file; a file that cannot be read throws before anything else happens.
    void Open() override;
    /// The same as Open over the file's bytes already read.
    void OpenZBajtu(const std::string& bajty);
    void Close() override {}
    void First() override;
    void Next() override;
    bool Eof() const override;
    int Count() const override;
    int CisloAktVety() const override { return FPoziceVTextu; }
    /// The number of the file's line that the current line starts on (from 1); quoted line breaks make it
    /// differ from CisloAktVety() + 1.
    int CisloRadkuSouboru() const;

    /// The cells of the current line (empty at Eof).
    const std::vector<std::string>& TextBunek() const { return FTextBunek; }

    /// The longest line a file may have, in bytes.
    static constexpr std::size_t MaxDelkaRadku = 64 * 1024;

    /// One line after the cleaning, with the number of the file's line it starts on (from 1).
    struct TRadek
    {
        int CisloRadku = 0;
        std::string Text;
    };
    /// Removes, inside a quoted cell, everything from its first line break up to its closing quote, so
    /// that the cell stays on one line, and splits the text into lines. A quote opens a quoted cell only at
    /// the start of a cell; one that is never closed raises "Řádek %d: neukončené uvozovky".
    static std::vector<TRadek> ZpracujVstupniStream(const std::string& text, char delimer);
    /// Splits one line into its cells.
    static std::vector<std::string> RozdelNaBunky(const std::string& radek, char delimer);

protected:
    /// The text of a cell of the current line.
    std::string PrectiHodnotuBunky(int cisloSloupce) const;
    /// Throws when the current line has fewer cells than the record class needs.
    void KontrolaPoctuBunek(int pocetSloupcu) const;

    int FPoziceVTextu = 0;
    std::vector<std::string> FSeznamTextu;
    // The file's line number of each entry of FSeznamTextu.
    std::vector<int> FCislaRadku;

private:
    void PrectiAZpracujRadek();

    std::string FSouborCSV;
    std::vector<std::string> FTextBunek;
    int FPrvniRadek;
    char FDelimer;
    TEncoding FEncoding;
};

template <class T> class TImportCSV final : public TImportCSVRadky
{
    static_assert(std::is_base_of_v<TVetaTransfer, T> && std::is_default_constructible_v<T>,
                  "a record class derives from TVetaTransfer and has a parameterless constructor");

public:
    using TImportCSVRadky::TImportCSVRadky;

    std::unique_ptr<TVetaTransfer> Veta() override
    {
        auto veta = std::make_unique<T>();
        KontrolaPoctuBunek(TSpravaCSVAtributy::PocetSloupcu(*veta));
        TSpravaCSVAtributy(veta.get()).PrectiDleProperty([this](int cisloSloupce) {
            return PrectiHodnotuBunky(cisloSloupce);
        });
        return veta;
    }
};
