#pragma once
// TSpravaFormDPH25: the manager of the VAT return (key "DPH"): the company data set, the return's header
// and its lines, printed through "DPH.fr3", saved and mailed as "DPHDP3" through TGenerujDPH25.
#include "frame/TStandardFormManager.h"

#include <string>

class TSpravaFormDPH25 : public TStandardFormManager
{
public:
    TSpravaFormDPH25(TfrmZorvanik* Form, const std::string& CestaINI);

    TClientDataSet* XMLUdFirmy() const { return DataSet("UdFirmy"); }
    TClientDataSet* XMLHlavaDPH() const { return DataSet("HlavaDPH"); }
    TClientDataSet* XMLTabDPH() const { return DataSet("TabDPH"); }
};
