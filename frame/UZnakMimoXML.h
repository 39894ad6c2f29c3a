#pragma once
// ZpravaZnakuMimoXML: a value the XML writers refused (a control character, or U+FFFE/U+FFFF) told in the
// clerk's words, by the writer's record of where each element came from. No Qt.
#include <string>

class EXmlForbiddenCharacter;
class TZaznamPuvodu;

/// "Řádek 2 souboru SHV.cds, pole „DIC“, hodnota „81[0x0B]234567“: hodnota obsahuje řídicí znak 0x0B, …":
/// the data row and field where Puvod recorded the element or one around it, else the element and
/// attribute as the writer named them.
std::string ZpravaZnakuMimoXML(const EXmlForbiddenCharacter& Chyba, const TZaznamPuvodu* Puvod);
