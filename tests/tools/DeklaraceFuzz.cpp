// libFuzzer target for record declarations: any bytes read as a declaration either declare fields or end in
// an Exception. The declared record buffer is then filled with the input's bytes, and every field is read
// and written back through its codec: no crash, no access outside the buffer.
#include "legacydb/UCteniUdajuVety.h"
#include "legacydb/UDBVeta.h"
#include "platform/core/types/Exception.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A record buffer that remembers the names it was given.
class TZaznamDBVeta : public TDBVeta
{
public:
    TZaznamDBVeta() : TDBVeta(nullptr) {}
    void PridejTypN(const std::string& nazev, int delka) override
    {
        Nazvy.push_back(nazev);
        TDBVeta::PridejTypN(nazev, delka);
    }
    void PridejTypA(const std::string& nazev, int delka, bool sifra) override
    {
        Nazvy.push_back(nazev);
        TDBVeta::PridejTypA(nazev, delka, sifra);
    }
    void PridejTypF(const std::string& nazev, int predCarkou, int zaCarkou) override
    {
        Nazvy.push_back(nazev);
        TDBVeta::PridejTypF(nazev, predCarkou, zaCarkou);
    }
    void PridejTypD(const std::string& nazev) override
    {
        Nazvy.push_back(nazev);
        TDBVeta::PridejTypD(nazev);
    }
    void PridejTypT(const std::string& nazev, bool sifra) override
    {
        Nazvy.push_back(nazev);
        TDBVeta::PridejTypT(nazev, sifra);
    }
    void PridejTypB(const std::string& nazev) override
    {
        Nazvy.push_back(nazev);
        TDBVeta::PridejTypB(nazev);
    }

    std::vector<std::string> Nazvy;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TZaznamDBVeta veta;
    std::istringstream deklarace(bytes);
    try {
        TCteniUdajuVety(veta).PrectiXML(deklarace);
    } catch (const Exception&) {
        return 0;
    }
    veta.InicializaceVety();
    char* buffer = veta.GetBuffer();
    for (int i = 0; i < veta.GetPocetBajtu() && size > 0; ++i)
        buffer[i] = static_cast<char>(data[static_cast<std::size_t>(i) % size]);
    for (const std::string& nazev : veta.Nazvy) {
        try {
            veta.SetValue(nazev, veta.GetValue(nazev));
            veta.SetAsString(nazev, veta.GetAsString(nazev));
        } catch (const Exception&) {
            // A value the field cannot hold, or a free text with no free-text file.
        }
    }
    return 0;
}
