#include "frame/UZnakMimoXML.h"

#include "frame/UZaznamPuvodu.h"
#include "platform/core/xml/EXmlForbiddenCharacter.h"

std::string ZpravaZnakuMimoXML(const EXmlForbiddenCharacter& Chyba, const TZaznamPuvodu* Puvod)
{
    const auto& cesta = Chyba.Path();
    if (!Puvod || cesta.empty())
        return Chyba.Message();
    const std::string klic = Chyba.Attribute().empty() ? cesta.back().Element : Chyba.Attribute();
    std::string radek;
    std::string pole;
    for (std::size_t i = cesta.size(); i-- > 0 && (radek.empty() || pole.empty());) {
        // The records count only where they match the elements written so far one for one: a writer that
        // records an element after writing it, or only some of a name, would otherwise name another row.
        if (Puvod->Pocet(cesta[i].Element) != cesta[i].Count)
            continue;
        const TPuvodPrvku* zaznam = Puvod->Najdi(cesta[i].Element, cesta[i].Place);
        if (!zaznam)
            continue;
        if (radek.empty())
            radek = zaznam->Radek;
        if (pole.empty())
            pole = zaznam->PoleProPrvek(klic);
    }
    if (radek.empty() && pole.empty())
        return Chyba.Message();
    std::string veta = radek;
    const auto pridej = [&veta](const std::string& cast) { veta += (veta.empty() ? "" : ", ") + cast; };
    if (!pole.empty()) {
        pridej("pole „" + pole + "“");
    } else {
        pridej("prvek „" + cesta.back().Element + "“");
        if (!Chyba.Attribute().empty())
            pridej("atribut „" + Chyba.Attribute() + "“");
    }
    return veta + ", hodnota „" + ShownXmlValue(Chyba.Value()) + "“: hodnota obsahuje " +
           Chyba.CharacterText() + ", který podání nesmí obsahovat.";
}
