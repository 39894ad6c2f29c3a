#include "forms/social/RegZec/USpravaFormRegZec25.h"

#include "forms/social/RegZec/UGenerujRegZec25.h"
#include "frame/TUserDialogs.h"
#include "frame/UfrmZorvanik.h"

void TSpravaFormRegzec25::ZpracujINI()
{
    ReadKeys({{"RegZec", &FRegZec}});
}

void TSpravaFormRegzec25::NastavFormular()
{
    FXMLRegZec = &OpenDataSet(FRegZec);
    SetUpWindow("Přihlášení / Odhlášení zaměstnance - JMHZ", false, true);
}

void TSpravaFormRegzec25::KopieDat()
{
    CopyDataSets({FXMLRegZec});
}

bool TSpravaFormRegzec25::Uloz(const std::string& Soubor)
{
    return SaveThrough<TGenerujRegZec25>(Soubor, [this](TGenerujRegZec25& generator) {
        generator.FDataSet = FXMLRegZec;
        generator.FZobrazZpravu = [this](const std::string& zprava) {
            UserDialogs().ShowMessage(FForm, zprava);
        };
    });
}

std::string TSpravaFormRegzec25::SubjektMailu()
{
    return "Přihlášení zaměstnance JMHZ";
}

std::string TSpravaFormRegzec25::TeloMailu()
{
    return "V příloze posílám přihlášení zaměstnance pro ČSSZ v elektronické podobě";
}
