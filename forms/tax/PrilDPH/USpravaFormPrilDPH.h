#pragma once
// TSpravaFormPrilDPH: the manager of the reverse-charge listing (key "PrilDPH"): the company data set, the
// header and the listing's rows, printed through "PrilDPH.fr3", saved and mailed as "DPHEVD" through
// TGenerujPrilDPH (no schema is shipped for it). The header's print columns sum up the rows, so the rows
// open before it.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormPrilDPH : public TStandardFormManager
{
public:
    TSpravaFormPrilDPH(TfrmZorvanik* Form, const std::string& CestaINI);

    /// Opens the company, then the rows, then the header with the columns that sum up the rows.
    void NastavFormular() override;
};
