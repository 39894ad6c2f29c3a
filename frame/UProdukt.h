#pragma once
// The producing software as the filings name it: the tax filings' "nazevSW" and the social-security
// documents' "VENDOR" "productName". Each document gives its own version.
inline constexpr const char* NazevProduktu = "VORTAN";
