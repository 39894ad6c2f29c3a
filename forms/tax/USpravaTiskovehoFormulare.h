#pragma once
// TSpravaTiskovehoFormulare: the manager of a tax form that is only printed, from one data set: it reads
// the data set's key, opens it with its print columns, prints it through one template under one link and
// copies it. Save and e-mail stay disabled; the base Uloz and the empty mail texts are kept.
#include "frame/TStandardFormManager.h"

#include <string>

struct TTiskovyFormular
{
    const char* Klic; // key of section "Start" that names the data file
    const char* Titulek;
    const char* Sablona;            // the report template
    const char* Odkaz;              // the data set's link name in the template
    const TTiskoveSloupce* Sloupce; // print columns, or nullptr
};

class TSpravaTiskovehoFormulare : public TStandardFormManager
{
public:
    TSpravaTiskovehoFormulare(TfrmZorvanik* Form, const std::string& CestaINI, const TTiskovyFormular& Popis);

    void ZpracujINI() override;
    void NastavFormular() override;
    void Tisk() override;
    void KopieDat() override;

    TClientDataSet* XMLData() const { return FXMLData; }

private:
    const TTiskovyFormular& FPopis;
    std::string FSoubor;
    TClientDataSet* FXMLData = nullptr;
};
