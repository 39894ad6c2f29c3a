#pragma once
// The message of the Exception an action raises, so that a table of cases can compare messages.
#include "platform/core/types/Exception.h"

#include <functional>
#include <string>

/// "(no exception)" when the action raises nothing.
inline std::string ExceptionMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}
