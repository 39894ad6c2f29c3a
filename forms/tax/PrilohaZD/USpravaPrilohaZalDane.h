#pragma once
// TSpravaFormPrilohaZalDane: the attachment to the settlement of advance tax (key "PrilohaZD"), printed
// only: its header "ParPril" and the establishments "TabPril" through "PrilohaZD.fr3", which the
// settlement of advance tax prints too and which reads the header under that form's name "Firma".
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrilohaZalDane : public TStandardFormManager
{
public:
    TSpravaFormPrilohaZalDane(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Links the header as "ParPril" and as "Firma", then the establishments as "TabPril".
    void Tisk() override;
};
