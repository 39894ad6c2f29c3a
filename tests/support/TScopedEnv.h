#pragma once
// TScopedEnv: an environment variable set (or, with nullopt, removed) for the life of the object, then given
// back its earlier value; programs the test starts meanwhile inherit it.
#include <cstdlib>
#include <optional>
#include <string>

class TScopedEnv
{
public:
    TScopedEnv(const char* name, const std::optional<std::string>& value) : FName(name)
    {
        if (const char* old = std::getenv(name))
            FOld = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~TScopedEnv()
    {
        if (FOld)
            ::setenv(FName.c_str(), FOld->c_str(), 1);
        else
            ::unsetenv(FName.c_str());
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

    /// The value before the object set its own.
    const std::optional<std::string>& Old() const { return FOld; }

private:
    std::string FName;
    std::optional<std::string> FOld;
};
