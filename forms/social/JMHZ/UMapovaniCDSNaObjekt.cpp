/*
 * Maps data-set fields onto plain row structs through three static tables. Each table entry names
 * a field, the way it is read and the struct member it fills. TCteniRadku pairs a table with a
 * field list built from the data set and the table's names in the same order. Vytvor then fills
 * one new struct from the data set's current row by walking the table and the field list in step.
 * The VytvorXzDataSetu helpers build a new reader at each call, whereas one TCteniRadku can be
 * kept and its Vytvor called once per row.
 */
#include "forms/social/JMHZ/UMapovaniCDSNaObjekt.h"

#include "frame/UPoleDat.h"
#include "platform/core/dataset/TClientDataSet.h"

namespace {

// The variant in pole.Udaj must hold the member-pointer type that matches Cteni. A mismatch makes
// std::get throw std::bad_variant_access, and the member is not set. Datum stores the TDateTime as
// a double after OverDatum has been called on the field. CastkaNaDouble reads the field as
// Currency and converts it, so a day count kept as the amount 12.5 arrives as the double 12.5.
template <typename T> void NactiPole(const TField& field, const TPoleRadku<T>& pole, T& radek)
{
    switch (pole.Cteni) {
    case TCteniPole::Integer:
        radek.*std::get<int T::*>(pole.Udaj) = field.AsInteger();
        break;
    case TCteniPole::Text:
        radek.*std::get<std::string T::*>(pole.Udaj) = field.AsString();
        break;
    case TCteniPole::Boolean:
        radek.*std::get<bool T::*>(pole.Udaj) = field.AsBoolean();
        break;
    case TCteniPole::Float:
        radek.*std::get<double T::*>(pole.Udaj) = field.AsFloat();
        break;
    case TCteniPole::Datum:
        OverDatum(field);
        radek.*std::get<double T::*>(pole.Udaj) = field.AsDateTime();
        break;
    case TCteniPole::Castka:
        radek.*std::get<Currency T::*>(pole.Udaj) = field.AsCurrency();
        break;
    case TCteniPole::CastkaNaDouble:
        radek.*std::get<double T::*>(pole.Udaj) = field.AsCurrency().ToDouble();
        break;
    }
}

// Keeps table order, so entry i of the table and entry i of the field list refer to the same
// field. The views refer to the entries' names and must not outlive the table.
template <typename T> std::vector<std::string_view> Nazvy(const std::vector<TPoleRadku<T>>& seznamPoli)
{
    std::vector<std::string_view> nazvy;
    nazvy.reserve(seznamPoli.size());
    for (const auto& pole : seznamPoli)
        nazvy.emplace_back(pole.Nazev);
    return nazvy;
}

} // namespace

// Built on the first call and shared by every later caller, since C++ initialises a function-local
// static once. A new field needs one entry here, a member in TMzda of the type its reading
// expects, and a field of that name in the data set.
const std::vector<TPoleRadku<TMzda>>& PoleMzdy()
{
    // Member types follow the reading: Integer int, Text std::string, Boolean bool, Float, Datum
    // and CastkaNaDouble double, Castka Currency. The day counts from VyloucDoby to DnyOmlAbsence
    // are read as amounts and kept as doubles.
    static const std::vector<TPoleRadku<TMzda>> pole = {
        {"CisPrac", TCteniPole::Integer, &TMzda::CisPrac},
        {"HlCisPrac", TCteniPole::Integer, &TMzda::HlCisPrac},
        {"TypPodani", TCteniPole::Text, &TMzda::TypPodani},
        {"Guid", TCteniPole::Text, &TMzda::Guid},
        {"OIC", TCteniPole::Text, &TMzda::OIC},
        {"IDZamestnani", TCteniPole::Text, &TMzda::IDZamestnani},
        {"Obec", TCteniPole::Text, &TMzda::Obec},
        {"KodObce", TCteniPole::Text, &TMzda::KodObce},
        {"PrispevekUP", TCteniPole::Boolean, &TMzda::PrispevekUP},
        {"NastrojUP", TCteniPole::Integer, &TMzda::NastrojUP},
        {"DruhCin", TCteniPole::Text, &TMzda::DruhCin},
        {"FondStanoveny", TCteniPole::Float, &TMzda::FondStanoveny},
        {"FondSjednany", TCteniPole::Float, &TMzda::FondSjednany},
        {"TydDobaStanov", TCteniPole::Float, &TMzda::TydDobaStanov},
        {"DnuVeStavu", TCteniPole::Float, &TMzda::DnuVeStavu},
        {"HodOdpracovane", TCteniPole::Float, &TMzda::HodOdpracovane},
        {"HodPrescasu", TCteniPole::Float, &TMzda::HodPrescasu},
        {"HodNeodprac", TCteniPole::Float, &TMzda::HodNeodprac},
        {"HodNahradou", TCteniPole::Float, &TMzda::HodNahradou},
        {"HodNemociBezN", TCteniPole::Float, &TMzda::HodNemociBezN},
        {"HodNemociSNahr", TCteniPole::Float, &TMzda::HodNemociSNahr},
        {"HodDovolene", TCteniPole::Float, &TMzda::HodDovolene},
        {"HodOCR", TCteniPole::Float, &TMzda::HodOCR},
        {"HodParagraf", TCteniPole::Float, &TMzda::HodParagraf},
        {"HodPrekFirma", TCteniPole::Float, &TMzda::HodPrekFirma},
        {"ZakladDane", TCteniPole::Castka, &TMzda::ZakladDane},
        {"ZuctMzda", TCteniPole::Castka, &TMzda::ZuctMzda},
        {"ZakladMzda", TCteniPole::Castka, &TMzda::ZakladMzda},
        {"PremieOdmeny", TCteniPole::Castka, &TMzda::PremieOdmeny},
        {"MimoOdmena", TCteniPole::Castka, &TMzda::MimoOdmena},
        {"Priplatky", TCteniPole::Castka, &TMzda::Priplatky},
        {"PrescasKc", TCteniPole::Castka, &TMzda::PrescasKc},
        {"PriplNocKc", TCteniPole::Castka, &TMzda::PriplNocKc},
        {"PriplVikendKc", TCteniPole::Castka, &TMzda::PriplVikendKc},
        {"PriplSvatekKc", TCteniPole::Castka, &TMzda::PriplSvatekKc},
        {"NahradaKc", TCteniPole::Castka, &TMzda::NahradaKc},
        {"DovolenaKc", TCteniPole::Castka, &TMzda::DovolenaKc},
        {"SvatekKc", TCteniPole::Castka, &TMzda::SvatekKc},
        {"PrekFirmaKc", TCteniPole::Castka, &TMzda::PrekFirmaKc},
        {"ParagrafKc", TCteniPole::Castka, &TMzda::ParagrafKc},
        {"NemocKc", TCteniPole::Castka, &TMzda::NemocKc},
        {"PohotovostKc", TCteniPole::Castka, &TMzda::PohotovostKc},
        {"PrumVydelek", TCteniPole::Castka, &TMzda::PrumVydelek},
        {"PojisteniOd", TCteniPole::Datum, &TMzda::PojisteniOd},
        {"PojisteniDo", TCteniPole::Datum, &TMzda::PojisteniDo},
        {"KodELDP", TCteniPole::Text, &TMzda::KodELDP},
        {"PlatnostKodOd", TCteniPole::Datum, &TMzda::PlatnostKodOd},
        {"PlatnostKodDo", TCteniPole::Datum, &TMzda::PlatnostKodDo},
        {"DnuELDP", TCteniPole::Float, &TMzda::DnuELDP},
        {"VymZaklELDP", TCteniPole::Castka, &TMzda::VymZaklELDP},
        {"VyloucDoby", TCteniPole::CastkaNaDouble, &TMzda::VyloucDoby},
        {"DnuNemoci", TCteniPole::CastkaNaDouble, &TMzda::DnuNemoci},
        {"DnuPPM", TCteniPole::CastkaNaDouble, &TMzda::DnuPPM},
        {"DnuOCR", TCteniPole::CastkaNaDouble, &TMzda::DnuOCR},
        {"DnuOtcovska", TCteniPole::CastkaNaDouble, &TMzda::DnuOtcovska},
        {"DnySoud", TCteniPole::CastkaNaDouble, &TMzda::DnySoud},
        {"VyloucDoby18", TCteniPole::CastkaNaDouble, &TMzda::VyloucDoby18},
        {"DnyVylOmluvene", TCteniPole::CastkaNaDouble, &TMzda::DnyVylOmluvene},
        {"DnyNemoci14", TCteniPole::CastkaNaDouble, &TMzda::DnyNemoci14},
        {"DnyCSSZ", TCteniPole::CastkaNaDouble, &TMzda::DnyCSSZ},
        {"DnyOmluvene", TCteniPole::CastkaNaDouble, &TMzda::DnyOmluvene},
        {"DnyOmlNemoc", TCteniPole::CastkaNaDouble, &TMzda::DnyOmlNemoc},
        {"DnyOmlPPM", TCteniPole::CastkaNaDouble, &TMzda::DnyOmlPPM},
        {"DnyOmlOCR", TCteniPole::CastkaNaDouble, &TMzda::DnyOmlOCR},
        {"DnyOmlOCRBez", TCteniPole::CastkaNaDouble, &TMzda::DnyOmlOCRBez},
        {"DnyOmlOtcovska", TCteniPole::CastkaNaDouble, &TMzda::DnyOmlOtcovska},
        {"DnyOmlNeplacene", TCteniPole::CastkaNaDouble, &TMzda::DnyOmlNeplacene},
        {"DnyOmlAbsence", TCteniPole::CastkaNaDouble, &TMzda::DnyOmlAbsence},
        {"VykPrijem", TCteniPole::Castka, &TMzda::VykPrijem},
        {"ZakladSoc", TCteniPole::Castka, &TMzda::ZakladSoc},
        {"ZakladSocA", TCteniPole::Castka, &TMzda::ZakladSocA},
        {"ZakladSocB", TCteniPole::Castka, &TMzda::ZakladSocB},
        {"ZakladSocC", TCteniPole::Castka, &TMzda::ZakladSocC},
        {"PojSocPod", TCteniPole::Castka, &TMzda::PojSocPod},
        {"SocPoj", TCteniPole::Castka, &TMzda::SocPoj},
        {"SlevaSocPod", TCteniPole::Boolean, &TMzda::SlevaSocPod},
        {"KratsiTydDoba", TCteniPole::Float, &TMzda::KratsiTydDoba},
        {"DuvodSlevy", TCteniPole::Text, &TMzda::DuvodSlevy},
        {"LSlevaSocZam", TCteniPole::Boolean, &TMzda::LSlevaSocZam},
        {"SlevaSocZam", TCteniPole::Castka, &TMzda::SlevaSocZam},
        {"LSlevaSocZOvo", TCteniPole::Boolean, &TMzda::LSlevaSocZOvo},
        {"SlevaSocZOvo", TCteniPole::Castka, &TMzda::SlevaSocZOvo},
        {"Prijmeni", TCteniPole::Text, &TMzda::Prijmeni},
        {"Jmeno", TCteniPole::Text, &TMzda::Jmeno},
        {"DenNarozeni", TCteniPole::Datum, &TMzda::DenNarozeni},
        {"DenNastupu", TCteniPole::Datum, &TMzda::DenNastupu},
        {"UhrnPrijmu", TCteniPole::Castka, &TMzda::UhrnPrijmu},
        {"OdmenyNerezCel", TCteniPole::Castka, &TMzda::OdmenyNerezCel},
        {"OsvobozPrijmy", TCteniPole::Castka, &TMzda::OsvobozPrijmy},
        {"PrispDuchodCelk", TCteniPole::Castka, &TMzda::PrispDuchodCelk},
        {"PrispPenPrip", TCteniPole::Castka, &TMzda::PrispPenPrip},
        {"PrispDoplnPen", TCteniPole::Castka, &TMzda::PrispDoplnPen},
        {"PrispPenPoj", TCteniPole::Castka, &TMzda::PrispPenPoj},
        {"PrispZivPoj", TCteniPole::Castka, &TMzda::PrispZivPoj},
        {"PrispDlInv", TCteniPole::Castka, &TMzda::PrispDlInv},
        {"PrispPojPece", TCteniPole::Castka, &TMzda::PrispPojPece},
        {"Prohlaseni", TCteniPole::Boolean, &TMzda::Prohlaseni},
        {"Srazkova", TCteniPole::Boolean, &TMzda::Srazkova},
        {"ZakladZalohy", TCteniPole::Castka, &TMzda::ZakladZalohy},
        {"DanPrijmu", TCteniPole::Castka, &TMzda::DanPrijmu},
        {"SlevaPopl", TCteniPole::Castka, &TMzda::SlevaPopl},
        {"SlevaInval1", TCteniPole::Castka, &TMzda::SlevaInval1},
        {"SlevaInval3", TCteniPole::Castka, &TMzda::SlevaInval3},
        {"SlevaZTPP", TCteniPole::Castka, &TMzda::SlevaZTPP},
        {"ZvyhodDeti", TCteniPole::Castka, &TMzda::ZvyhodDeti},
        {"SlevaDeti", TCteniPole::Castka, &TMzda::SlevaDeti},
        {"DanPoSleve", TCteniPole::Castka, &TMzda::DanPoSleve},
        {"DanBonus", TCteniPole::Castka, &TMzda::DanBonus},
        {"OdmenyNerez", TCteniPole::Castka, &TMzda::OdmenyNerez},
        {"DanSrazkou", TCteniPole::Castka, &TMzda::DanSrazkou},
        {"DanSrazkouNerez", TCteniPole::Castka, &TMzda::DanSrazkouNerez},
        {"CistyPrijem", TCteniPole::Castka, &TMzda::CistyPrijem},
        {"Exekuce", TCteniPole::Boolean, &TMzda::Exekuce},
        {"MzdaHotove", TCteniPole::Boolean, &TMzda::MzdaHotove},
        {"SrazkaProFirmu", TCteniPole::Boolean, &TMzda::SrazkaProFirmu},
        {"DenUhradyUP", TCteniPole::Datum, &TMzda::DenUhradyUP},
        {"SrazkaProFaKc", TCteniPole::Castka, &TMzda::SrazkaProFaKc},
        {"SrazkaSkody", TCteniPole::Castka, &TMzda::SrazkaSkody},
        {"SrazkaStrava", TCteniPole::Castka, &TMzda::SrazkaStrava},
        {"ExekuceKc", TCteniPole::Castka, &TMzda::ExekuceKc},
        {"ZdrPojPod", TCteniPole::Castka, &TMzda::ZdrPojPod},
        {"ZdrPoj", TCteniPole::Castka, &TMzda::ZdrPoj},
    };
    // The same vector object at every call, so references taken by readers stay valid for the
    // program's life.
    return pole;
}

// Kod is read as text, so JeDiteKod can look at its first character and PocetJinaOsoba can compare
// it with "J".
const std::vector<TPoleRadku<TDeti>>& PoleDeti()
{
    static const std::vector<TPoleRadku<TDeti>> pole = {
        {"CisPrac", TCteniPole::Integer, &TDeti::CisPrac},
        {"Kod", TCteniPole::Text, &TDeti::Kod},
        {"Jmeno", TCteniPole::Text, &TDeti::Jmeno},
        {"Prijmeni", TCteniPole::Text, &TDeti::Prijmeni},
        {"DenNarozeni", TCteniPole::Datum, &TDeti::DenNarozeni},
        {"RodneCislo", TCteniPole::Text, &TDeti::RodneCislo},
        {"ZTPP", TCteniPole::Boolean, &TDeti::ZTPP},
        {"Snizeni", TCteniPole::Castka, &TDeti::Snizeni},
        {"UplatSniz", TCteniPole::Boolean, &TDeti::UplatSniz},
    };
    return pole;
}

// Mesic2 is kept as text and Rok as an integer, as read; no conversion between them happens here.
const std::vector<TPoleRadku<TSlevaSP>>& PoleSlevySP()
{
    static const std::vector<TPoleRadku<TSlevaSP>> pole = {
        {"CisPrac", TCteniPole::Integer, &TSlevaSP::CisPrac},
        {"Jmeno", TCteniPole::Text, &TSlevaSP::Jmeno},
        {"Prijmeni", TCteniPole::Text, &TSlevaSP::Prijmeni},
        {"DenNarozeni", TCteniPole::Datum, &TSlevaSP::DenNarozeni},
        {"RodneCislo", TCteniPole::Text, &TSlevaSP::RodneCislo},
        {"ZakladSoc", TCteniPole::Castka, &TSlevaSP::ZakladSoc},
        {"PojSocSleva", TCteniPole::Castka, &TSlevaSP::PojSocSleva},
        {"DuvodSlevy", TCteniPole::Text, &TSlevaSP::DuvodSlevy},
        {"PracDoba", TCteniPole::Float, &TSlevaSP::PracDoba},
        {"Mesic2", TCteniPole::Text, &TSlevaSP::Mesic2},
        {"Rok", TCteniPole::Integer, &TSlevaSP::Rok},
    };
    return pole;
}

// FPole is built from the data set and the table's names in table order, which is what lets Vytvor
// use one index for both.
template <typename T>
TCteniRadku<T>::TCteniRadku(const TClientDataSet& DataSet, const std::vector<TPoleRadku<T>>& SeznamPoli)
    : FSeznamPoli(SeznamPoli), FPole(DataSet, Nazvy(SeznamPoli))
{
}

// Reads only the data set's current record and never moves its cursor, so the caller positions the
// row first. make_unique value-initialises the struct, so a member whose reading matches no case
// keeps that initial value. Each call returns a new, independent row.
template <typename T> std::unique_ptr<T> TCteniRadku<T>::Vytvor() const
{
    auto radek = std::make_unique<T>();
    for (std::size_t i = 0; i < FSeznamPoli.size(); ++i)
        NactiPole(FPole[i], FSeznamPoli[i], *radek);
    // Ownership passes to the caller.
    return radek;
}

// Instantiates the constructor and Vytvor defined in this file for the three row types, so other
// files can link against them without seeing these definitions. A fourth row type needs its own
// line here.
template class TCteniRadku<TMzda>;
template class TCteniRadku<TDeti>;
template class TCteniRadku<TSlevaSP>;

// Builds the field list anew for this one row. A loop over many rows can keep one TCteniRadku and
// call Vytvor per row instead of building the list each time.
std::unique_ptr<TMzda> VytvorMzdazDataSetu(const TClientDataSet& DataSet)
{
    return TCteniRadku<TMzda>(DataSet, PoleMzdy()).Vytvor();
}

// Reads the dependant at the data set's current record with the PoleDeti table.
std::unique_ptr<TDeti> VytvorDetizDataSetu(const TClientDataSet& DataSet)
{
    return TCteniRadku<TDeti>(DataSet, PoleDeti()).Vytvor();
}

// Reads the premium-discount row at the data set's current record with the PoleSlevySP table.
std::unique_ptr<TSlevaSP> VytvorSlevaSPzDataSetu(const TClientDataSet& DataSet)
{
    return TCteniRadku<TSlevaSP>(DataSet, PoleSlevySP()).Vytvor();
}
