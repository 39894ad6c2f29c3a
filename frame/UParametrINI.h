#pragma once
// TParametrINI: reads the form-type key ("Parametr" in section "Start") from the parameter file.
#include <string>

class TParametrINI
{
public:
    explicit TParametrINI(const std::string& CestaINI) : FCestaINI(CestaINI) {}
    /// The value as written; empty when the section or the key is missing. A parameter file that cannot
    /// be read raises Exception naming it.
    std::string TypFormulare() const;

private:
    std::string FCestaINI;
};
