/*
 * Creates calculated fields of four types and attaches them to one data set. Each public method
 * makes a field of its type and passes it through PridejSloupec, which names it, marks it
 * calculated and hands it over.
 */
#include "frame/UProceduryDataSet.h"

#include <utility>

TProceduryDataSet::TProceduryDataSet(TClientDataSet* DataSet) : FDataSet(DataSet) {}

TField* TProceduryDataSet::PridejSloupec(std::unique_ptr<TField> Pole, const std::string& NazevSloupce)
{
    // The field is freed here when any step fails; once added, the data set owns it.
    Pole->SetFieldName(NazevSloupce);
    // The component name joins the two names: data set Data and column Castka give DataCastka.
    Pole->SetName(FDataSet->Name() + NazevSloupce);
    Pole->SetCalculated(true);
    return FDataSet->AddField(std::move(Pole));
}

void TProceduryDataSet::PridejSloupecString(const std::string& NazevSloupce, int Delka)
{
    TField* pole = PridejSloupec(std::make_unique<TStringField>(), NazevSloupce);
    // The size is set after the field is added, through the pointer to the field the data set now
    // owns.
    pole->SetSize(Delka);
}

void TProceduryDataSet::PridejSloupecInteger(const std::string& NazevSloupce)
{
    PridejSloupec(std::make_unique<TIntegerField>(), NazevSloupce);
}

void TProceduryDataSet::PridejSloupecCurrency(const std::string& NazevSloupce)
{
    PridejSloupec(std::make_unique<TCurrencyField>(), NazevSloupce);
}

void TProceduryDataSet::PridejSloupecDatum(const std::string& NazevSloupce)
{
    PridejSloupec(std::make_unique<TDateField>(), NazevSloupce);
}
