/*
 * Changes one field of one row through the data set's Edit and Post, either on an open set or on a
 * packet file loaded and saved back; VyprazdniPaket deletes rows until the set is empty.
 */
#include "support/ZmenaPole.h"

void ZmenPole(TClientDataSet& data, int radek, const std::string& pole, const Variant& hodnota)
{
    data.SetRecNo(radek);
    data.Edit();
    data.FieldByName(pole)->SetAsVariant(hodnota);
    data.Post();
    data.First();
}

void ZmenPole(const std::string& soubor, int radek, const std::string& pole, const Variant& hodnota)
{
    TClientDataSet data;
    data.LoadFromFile(soubor);
    ZmenPole(data, radek, pole, hodnota);
    data.SaveToFile(soubor);
}

void VyprazdniPaket(const std::string& soubor)
{
    TClientDataSet data;
    data.LoadFromFile(soubor);
    for (data.First(); !data.IsEmpty();)
        data.Delete();
    data.SaveToFile(soubor);
}
