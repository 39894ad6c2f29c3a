/*
 * Describes the registration form to the standard manager: one data set "Prihl" with its print
 * columns, the "Prihl.fr3" template, the mail subject and body, and the ONZ2022 schema with its
 * namespace.
 */
#include "forms/social/Prihl/USpravaFormPrihlaska22.h"

#include "forms/social/Prihl/UGenerujPrihl22.h"
#include "forms/social/Prihl/UTiskoveSloupcePrihl.h"

namespace {

// Saving binds the data set "Prihl" to the FDataSetPrihl member of TGenerujPrihl22.
const TPopisFormulare PopisPrihlaska22{
    .Klic = "Prihl",
    .Titulek = "Přihláška / Odhláška - ČSSZ",
    .DataSety = {{"Prihl", "Prihl", &TiskoveSloupcePrihl}},
    .Sablona = "Prihl.fr3",
    .Uloz = UlozPres<TGenerujPrihl22>({{"Prihl", &TGenerujPrihl22::FDataSetPrihl}}),
    .Predmet = "Přihláška ČSSZ",
    .Telo = "V příloze posílám přihlášku pro ČSSZ v elektronické podobě",
    .Schema = {"ONZ2022_20230616.xsd", "http://schemas.cssz.cz/ONZ2022"},
};

} // namespace

TSpravaFormPrihlaska22::TSpravaFormPrihlaska22(TfrmZorvanik* Form, const std::string& CestaINI)
    : TStandardFormManager(Form, CestaINI, PopisPrihlaska22)
{
}
