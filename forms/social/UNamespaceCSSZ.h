#pragma once
// The social-security administration's namespace host: every namespace of its documents is this host
// followed by the document's own path ("/JMHZ/podani/1.0", "/ELDP09"...).
#include <string>

inline constexpr const char* NamespaceHostCSSZ = "http://schemas.cssz.cz";

/// The namespace URI of a social-security document path.
inline std::string NamespaceCSSZ(const std::string& cesta)
{
    return NamespaceHostCSSZ + cesta;
}
