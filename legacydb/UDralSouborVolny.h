#pragma once
// TDralSouborVolny: the free-text file beside a data file. Texts of up to 65535 code page 852 bytes live in
// 512-byte pages: short texts (up to 510 bytes) share pages, long ones fill a linked chain of pages, and
// freed pages are reused before the file grows.
#include "legacydb/UTypyInterface.h"

#include <string>

class TDralSouborVolny
{
public:
    /// With fsPrazdnyAno the file is recreated empty at once (with a new data file's rights); otherwise it is
    /// opened (or created) at the first text operation.
    TDralSouborVolny(std::string soubor, TDralSouborPrazdny prazdny);
    /// Sets up afresh, at once, the empty file just made at the path and opened and locked by the caller (a
    /// replacement, made with the rights of the file it replaces), and takes the descriptor: it is closed at
    /// the object's end, or at once when the setting up fails.
    TDralSouborVolny(std::string soubor, int prazdnyHandle);
    ~TDralSouborVolny();
    TDralSouborVolny(const TDralSouborVolny&) = delete;
    TDralSouborVolny& operator=(const TDralSouborVolny&) = delete;

    TLatin2String PrectiVolnyText(int pozice);
    /// Stores the text and returns its position (the offset of its length word).
    int ZapisVolnyText(const TLatin2String& text);
    void SmazVolnyText(int pozice);

private:
    void Otevri();
    void OtevriSoubor();
    void ZalozVolnyText();
    void PripravPrazdny();
    void PrectiPfx();
    void ZapisPfx();
    int NovaStranka();
    void UvolniStranku(int offset);
    int UlozKratkyText(const std::string& text);
    int UlozDlouhyText(const std::string& text);
    int PrectiDelkuVolnehoTextu(int pozice);
    void PrectiVolnyTextDoBufferu(int pozice, char* buffer, int pocet);
    int PrectiZacatekDalsiStranky(int stranka);
    void PrectiStranku(int stranka, char* obraz);
    void ZapisStranku(int stranka, const char* obraz);
    void VymazKratkyText(int pozice, int delka);
    void VymazDlouhyText(int pozice, int delka);
    void SpojVymazaneTexty(int stranka, char* obraz);
    bool IsExistujeSoubor() const;
    void SmazSoubor();
    void Zapis(long long offset, const void* data, std::size_t count);
    void ZapisSlovo(long long offset, int slovo);

    int FfreePart = 0;
    int FfreeRoot = 0;
    int FeofPos = 0;
    std::string FJmenoSouboru;
    TDralSouborPrazdny FPrazdny;
    bool FOtevrenSoubor = false;
    int FHandleSouboru = -1;
    bool FZmeneno = false;
};
