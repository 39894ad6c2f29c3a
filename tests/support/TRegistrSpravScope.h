#pragma once
// TRegistrSpravScope: gives a test its own list of form managers and its own program folder; the
// process-wide list and folder are as before when the object goes.
#include "frame/USpravaFormAbstract.h"
#include "platform/core/files/FileSystem.h"

#include <string>
#include <vector>

class TRegistrSpravScope
{
public:
    /// Starts with an empty list; the test registers its managers with Add.
    explicit TRegistrSpravScope(const std::string& programFolder)
        : FOld(TFactorySpravaForm::Instance().Seznam())
    {
        TFactorySpravaForm::Instance().Clear();
        SetProgramFolder(programFolder);
    }
    ~TRegistrSpravScope()
    {
        auto& factory = TFactorySpravaForm::Instance();
        factory.Clear();
        for (const auto& info : FOld)
            factory.AddSpravaForm(info.Popis, info.TridaSpravy, info.Ostatni);
        SetProgramFolder("");
    }
    TRegistrSpravScope(const TRegistrSpravScope&) = delete;
    TRegistrSpravScope& operator=(const TRegistrSpravScope&) = delete;

    void Add(const std::string& popis, TSpravaFormClass trida, bool ostatni = false)
    {
        TFactorySpravaForm::Instance().AddSpravaForm(popis, trida, ostatni);
    }

private:
    std::vector<TInfoSpravaForm> FOld;
};
