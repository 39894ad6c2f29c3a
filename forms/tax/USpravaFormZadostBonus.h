#pragma once
// TSpravaFormZadostBonus: the body of both tax-bonus refund request managers ("DBMes", "DBRok"): opens the
// request data set "Bonus" with its print columns, prints it through the form's template, saves and mails
// the request through the form's generator and copies the data set. The two forms differ in their texts
// and generator only.
#include "frame/TStandardFormManager.h"

#include <string>

struct TTextyZadostiBonus
{
    const char* Titulek;
    const char* Sablona;
    const char* Predmet;
    const char* Telo;
};

class TSpravaFormZadostBonus : public TStandardFormManager
{
public:
    /// Reads "Bonus" and "Editovat" from section "Start".
    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;
    std::string SubjektMailu() override;
    std::string TeloMailu() override;

    TClientDataSet* XMLBonus() const { return FXMLBonus; }

protected:
    TSpravaFormZadostBonus(TfrmZorvanik* Form, const std::string& CestaINI, const TTextyZadostiBonus& Texty);

    /// Uloz's body with the form's generator.
    template <class TGenerator> bool UlozPres(const std::string& Soubor)
    {
        return SaveThrough<TGenerator>(
            Soubor, [this](TGenerator& generator) { generator.FDataSetBonus = FXMLBonus; });
    }

private:
    TTextyZadostiBonus FTexty;
    std::string FBonus;
    TClientDataSet* FXMLBonus = nullptr;
};
