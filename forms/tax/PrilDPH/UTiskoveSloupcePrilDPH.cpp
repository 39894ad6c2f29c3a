#include "forms/tax/PrilDPH/UTiskoveSloupcePrilDPH.h"

#include "forms/tax/UTiskoveSloupceDPH25.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

int SumaPlneni(TClientDataSet& Radky)
{
    // A print computes the header again while its rows band runs: moving the rows would end that band.
    const int radek = Radky.RecNo();
    const bool zaKoncem = Radky.Eof();
    const bool predZacatkem = Radky.Bof();
    int suma = 0;
    for (Radky.First(); !Radky.Eof(); Radky.Next())
        suma += Radky.FieldByName("ZakladDPH")->AsInteger();
    if (radek >= 1) {
        Radky.SetRecNo(radek);
        if (zaKoncem && radek == Radky.RecordCount())
            Radky.Next();
        else if (predZacatkem && radek == 1)
            Radky.Prior();
    }
    return suma;
}

TTiskoveSloupce TiskoveSloupcePrilDPHHlava(TClientDataSet& Radky)
{
    const auto pridej = [](TClientDataSet& hlava) {
        TProceduryDataSet procedury(&hlava);
        procedury.PridejSloupecInteger("SumaPlneni");
        procedury.PridejSloupecString("KrizekOdberatel", 1);
        procedury.PridejSloupecString("KrizekDodavatel", 1);
        PridejSloupceObdobi(hlava);
    };
    const auto vypocet = [&Radky](TClientDataSet& hlava) {
        NastavKrizkyTypu(hlava, "TypSHL", {{'O', "KrizekOdberatel"}, {'D', "KrizekDodavatel"}});
        VypocetSloupcuObdobi(hlava);
        hlava.FieldByName("SumaPlneni")->SetAsInteger(SumaPlneni(Radky));
    };
    return {pridej, vypocet};
}
