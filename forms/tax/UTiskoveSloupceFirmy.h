#pragma once
// The taxpayer print columns that the VAT managers ("DPH", "PrilDPH", "PrDPH") add to their company data
// set "UdFirmy" for the report template: who represents the taxpayer, the authorised person and the
// contact. No Qt.
class TClientDataSet;

/// Adds the calculated string columns "IdentifikaceZast" (70), "TiskJmenoNeboFirma" (100),
/// "TiskOpravnenaOsoba" (100) and "TiskKontakt" (100); called from the before-open hook of "UdFirmy" once
/// its stored fields exist.
void PridejTiskoveSloupceFirmy(TClientDataSet& UdFirmy);

/// The body of the calculated-field hook of "UdFirmy": fills the four columns for the current record.
void VypocetTiskovychSloupcuFirmy(TClientDataSet& UdFirmy);

/// Sets both hooks on a closed "UdFirmy" data set (the before-open hook reads the field definitions and
/// creates the stored fields first).
void NastavTiskoveSloupceFirmy(TClientDataSet& UdFirmy);
