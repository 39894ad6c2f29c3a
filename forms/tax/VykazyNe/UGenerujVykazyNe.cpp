/*
 * Defines the decree 504 layout handed to TGenerujVykazy: three records, each with its section and
 * its column pairs, in this order.
 */
#include "forms/tax/VykazyNe/UGenerujVykazyNe.h"

const TVyhlaskaVykazu Vyhlaska504{
    504,
    {{"VetaUR", "Aktiva", {{"kc_posledni", "Brutto"}, {"kc_prvni", "Minule"}}},
     {"VetaUS", "Pasiva", {{"kc_posledni", "Brutto"}, {"kc_prvni", "Minule"}}},
     {"VetaUT", "Vysledovka", {{"kc_celkem", "Netto"}, {"kc_hlav", "Brutto"}, {"kc_hosp", "Korekce"}}}}};
