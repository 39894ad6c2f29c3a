#pragma once
// New submission identifiers: random (version 4) GUIDs written as 36 characters, upper-case hexadecimal
// digits in groups 8-4-4-4-12 joined by "-", without braces.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

/// A source of new identifier texts; tests give a fixed sequence.
using TZdrojIdentifikatoru = std::function<std::string()>;

/// A new identifier from 16 bytes of the operating system's secure random source.
std::string NovyIdentifikatorPodani();

/// The identifier text of 16 random bytes, with the version-4 and variant bits set.
std::string IdentifikatorZBajtu(std::array<std::uint8_t, 16> Bajty);
