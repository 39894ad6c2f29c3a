#include "forms/tax/UTiskoveSloupceDPH25.h"

#include "forms/tax/UTiskoveSloupceFirmy.h"
#include "platform/core/dataset/TClientDataSet.h"

#include <string>

void PridejVypSloupceHlava(TClientDataSet& HlavaDPH)
{
    HlavaDPH.FieldDefs().Update();
    HlavaDPH.CreateFields();
    PridejSloupecTextu(HlavaDPH, "KrizekIsRadne", 1);
    PridejSloupecTextu(HlavaDPH, "KrizekIsDodatecne", 1);
    PridejSloupecTextu(HlavaDPH, "KrizekIsOpravne", 1);
    PridejSloupecTextu(HlavaDPH, "TiskMesic", 2);
    PridejSloupecTextu(HlavaDPH, "TiskCtvrtleti", 1);
    PridejSloupecTextu(HlavaDPH, "TiskRok", 4);
}

void VypocetSloupcuHlava(TClientDataSet& HlavaDPH)
{
    const auto text = [&HlavaDPH](const char* pole) { return HlavaDPH.FieldByName(pole)->AsString(); };
    const auto nastav = [&HlavaDPH](const char* pole, const std::string& hodnota) {
        HlavaDPH.FieldByName(pole)->SetAsString(hodnota);
    };
    nastav("KrizekIsRadne", " ");
    nastav("KrizekIsDodatecne", " ");
    nastav("KrizekIsOpravne", " ");
    const std::string typ = text("Typ");
    if (!typ.empty()) {
        if (typ[0] == 'R')
            nastav("KrizekIsRadne", "X");
        else if (typ[0] == 'D')
            nastav("KrizekIsDodatecne", "X");
        else if (typ[0] == 'O')
            nastav("KrizekIsOpravne", "X");
    }
    const std::string mesic = text("Mesic");
    nastav("TiskMesic", mesic == "00" ? std::string() : mesic);
    const std::string ctvrt = text("Ctvrt");
    nastav("TiskCtvrtleti", ctvrt == "0" ? std::string() : ctvrt);
    const std::string rok = text("Rok");
    nastav("TiskRok", rok == "0000" ? std::string() : rok);
}
