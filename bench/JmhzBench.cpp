// Builds the monthly employer report for 5,000 employees (one main record each, every tenth with a
// secondary record, every third with two dependants) from data sets in memory and serialises it; compares
// the time with libxml2 merely serialising the finished document in the same run.
#include "forms/social/UGenerujJMHZ.h"
#include "tests/support/TJmhzDataSets.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int Zamestnancu = 5000;
constexpr int Opakovani = 3;

double Sekundy(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void Napln(TJmhzDataSets& d)
{
    for (int i = 1; i <= Zamestnancu; ++i) {
        d.PridejMzdu(i, 0, i % 7 == 0 ? "K" : "1",
                     {{"Prijmeni", "Zaměstnanec"},
                      {"Jmeno", "Číslo " + std::to_string(i)},
                      {"ZvyhodDeti", Kc(i % 3 == 0 ? "3084" : "0")},
                      {"HodNeodprac", 8.0},
                      {"HodDovolene", 8.0},
                      {"Priplatky", Kc("1200.5")},
                      {"PrescasKc", Kc("1200.5")}});
        if (i % 10 == 0)
            d.PridejMzdu(100000 + i, i, "A", {{"UhrnPrijmu", Kc("50000")}});
        if (i % 3 == 0) {
            PridejRadek(d.Deti, {{"CisPrac", i},
                                 {"Kod", "1"},
                                 {"Jmeno", "Dítě"},
                                 {"Prijmeni", "První"},
                                 {"DenNarozeni", Datum(2015, 5, 22)},
                                 {"RodneCislo", "1505227408"},
                                 {"UplatSniz", true}});
            PridejRadek(d.Deti, {{"CisPrac", i},
                                 {"Kod", "2"},
                                 {"Jmeno", "Dítě"},
                                 {"Prijmeni", "Druhé"},
                                 {"DenNarozeni", Datum(2019, 10, 3)},
                                 {"RodneCislo", "1960030012"},
                                 {"UplatSniz", true}});
        }
    }
    d.NastavSouhrn();
}

} // namespace

int main()
{
    TJmhzDataSets d;
    Napln(d);

    double generuj = 1e9;
    double serializace = 1e9;
    std::size_t bajtu = 0;
    for (int i = 0; i < Opakovani; ++i) {
        TGenerujJMHZ generator([] { return EncodeDate(2026, 4, 8); });
        generator.SetDataSetMzda(&d.Mzdy);
        generator.SetDataSetDeti(&d.Deti);
        generator.SetDataSetSlevaSP(&d.SlevySP);
        generator.SetDataSetSouhrn(&d.Souhrn);

        const auto start = std::chrono::steady_clock::now();
        generator.Generuj();
        bajtu = generator.XMLDoc().SaveToString().size();
        const auto built = std::chrono::steady_clock::now();
        const std::size_t znovu = generator.XMLDoc().SaveToString().size();
        const auto saved = std::chrono::steady_clock::now();
        if (znovu != bajtu)
            return 1;
        generuj = std::min(generuj, Sekundy(built - start));
        serializace = std::min(serializace, Sekundy(saved - built));
    }

    std::printf("JMHZ: %d employees, %d payroll rows, %d dependants, %zu bytes of XML\n", Zamestnancu,
                d.Mzdy.RecordCount(), d.Deti.RecordCount(), bajtu);
    std::printf("build and serialise: %.3f s (best of %d)\n", generuj, Opakovani);
    std::printf("libxml2 serialising the finished document: %.3f s\n", serializace);
    std::printf("ratio: %.1f\n", generuj / serializace);
    return 0;
}
