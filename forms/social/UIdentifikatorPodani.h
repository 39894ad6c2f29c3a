#pragma once
// New submission identifiers: random (version 4) GUIDs written as 36 characters, upper-case hexadecimal
// digits in groups 8-4-4-4-12 joined by "-", without braces.
#include <functional>
#include <string>

/// A source of new identifier texts; tests give a fixed sequence.
using TZdrojIdentifikatoru = std::function<std::string()>;

/// A new random identifier text.
std::string NovyIdentifikatorPodani();
