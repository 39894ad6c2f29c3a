#pragma once
// The registration table of Kalvex26's form managers: every form-type key in its slot, with the manager
// that serves it. A key whose manager is not built is served by the fallback ("Ostatni").
#include "frame/USpravaFormAbstract.h"

#include <vector>

struct TRadekRegistrace
{
    const char* Klic;
    TSpravaFormClass TridaSpravy; // nullptr: the key falls back to "Ostatni"
    bool Ostatni = false;
};

/// The 24 rows in registration order.
const std::vector<TRadekRegistrace>& TabulkaRegistrace();

/// Registers every built manager of the table, in its order, with the process's factory.
void RegistrujSpravyFormularu();
