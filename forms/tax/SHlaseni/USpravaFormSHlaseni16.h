#pragma once
// TSpravaFormSHlaseni: the manager of the EC sales list (key "SHlaseni"): the company data set, the list's
// header and its rows, printed through "SHlaseni.fr3", saved and mailed as "DPHSHV" through
// TGenerujSHlaseni. Unlike the other managers it frees its data sets itself.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormSHlaseni : public TStandardFormManager
{
public:
    TSpravaFormSHlaseni(TfrmZorvanik* Form, const std::string& CestaINI);
    /// Frees the company, header and rows data sets, each once, before the window would.
    ~TSpravaFormSHlaseni() override;

    TClientDataSet* XMLUdFirmy() const { return DataSet("UdFirmy"); }
    TClientDataSet* XMLHlavaSHl() const { return DataSet("HlavaDPH"); }
    TClientDataSet* XMLRadkySHl() const { return DataSet("RadkySHl"); }
};
