/*
 * Builds the header's print columns as two functions: one adds the calculated fields, the other
 * fills them for the current header record and sums the rows again each time.
 */
#include "forms/tax/PrilDPH/UTiskoveSloupcePrilDPH.h"

#include "forms/tax/DPH/UTiskoveSloupceDPH25.h"
#include "frame/UProceduryDataSet.h"
#include "platform/core/dataset/TClientDataSet.h"

Currency SumaPlneni(TClientDataSet& Radky)
{
    // A print computes the header again while its rows band runs: moving the rows would end that band.
    const int radek = Radky.RecNo();
    const bool zaKoncem = Radky.Eof();
    const bool predZacatkem = Radky.Bof();
    Currency suma;
    for (Radky.First(); !Radky.Eof(); Radky.Next())
        suma += Currency::FromInt(Radky.FieldByName("ZakladDPH")->AsLargeInt());
    // A position below 1 is not restored; the cursor stays at the end where the loop left it.
    if (radek >= 1) {
        Radky.SetRecNo(radek);
        // SetRecNo lands on a row, so with 3 rows and Eof set before, it returns to row 3 and Next
        // sets Eof again; Bof on row 1 is put back the same way.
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
        procedury.PridejSloupecCurrency("SumaPlneni");
        procedury.PridejSloupecString("KrizekOdberatel", 1);
        procedury.PridejSloupecString("KrizekDodavatel", 1);
        PridejSloupceObdobi(hlava);
    };
    // Captures Radky by reference, which is why the rows must outlive the header.
    const auto vypocet = [&Radky](TClientDataSet& hlava) {
        NastavKrizkyTypu(hlava, "TypSHL", {{'O', "KrizekOdberatel"}, {'D', "KrizekDodavatel"}});
        VypocetSloupcuObdobi(hlava);
        hlava.FieldByName("SumaPlneni")->SetAsCurrency(SumaPlneni(Radky));
    };
    return {pridej, vypocet};
}
