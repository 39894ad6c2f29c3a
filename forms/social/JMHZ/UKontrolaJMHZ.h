#pragma once
// ZkontrolujDataJMHZ: the refusals of the monthly report that its data alone decide, made before the report,
// the data packets or the identifier list are written, so that a refused month leaves every file as it was.
// No Qt.
class TClientDataSet;

/// The sentence every refusal of the monthly report ends with: nothing reached a file or the authority.
inline constexpr const char* NicNeulozenoJMHZ = "Nic nebylo uloženo ani odesláno.";

/// Raises Exception naming the row and field, and saying that nothing was saved or sent, for a month outside
/// 1–12, a year that is not a positive number, or a payroll row whose employee number the identifier list
/// cannot hold (below 0 or above MaxCisPrac, the list's MaxCisPracSeznamuGuid). The summary's row is its
/// first.
void ZkontrolujDataJMHZ(TClientDataSet& Souhrn, TClientDataSet& Mzdy, int MaxCisPrac);
