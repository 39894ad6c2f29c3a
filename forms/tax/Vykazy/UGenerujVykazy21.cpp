/*
 * Decree 500's table. Assets write brutto, correction, netto and last year's netto. Profit and
 * loss takes its current value from "Brutto", liabilities from "Netto".
 */
#include "forms/tax/Vykazy/UGenerujVykazy21.h"

const TVyhlaskaVykazu Vyhlaska500{500,
                                  {{"VetaUA",
                                    "Aktiva",
                                    {{"kc_brutto", "Brutto"},
                                     {"kc_korekce", "Korekce"},
                                     {"kc_netto", "Netto"},
                                     {"kc_netto_min", "Minule"}}},
                                   {"VetaUB", "Vysledovka", {{"kc_min", "Minule"}, {"kc_sled", "Brutto"}}},
                                   {"VetaUD", "Pasiva", {{"kc_min", "Minule"}, {"kc_sled", "Netto"}}}}};
