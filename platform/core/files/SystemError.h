#pragma once
// SystemErrorText: the reason of a failed system call in Czech words a clerk can act on.
#include <string>

/// The common causes (no access, no such file, disk full, read-only disk, ...) in Czech; any other error
/// in the system's own words.
std::string SystemErrorText(int error);
