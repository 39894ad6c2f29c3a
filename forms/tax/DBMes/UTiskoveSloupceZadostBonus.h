#pragma once
// The print columns of the tax-bonus refund requests ("DBMes", "DBRok") on their data set "Bonus": the
// payer, its representative and contact, the crosses of the kind of request and the bank account. No Qt.
#include "frame/UTiskoveSloupce.h"

/// The calculated string columns "IdentZastupce", "Zastupce", "OpravOsoba", "Sestavil", "Platce", "Sidlo",
/// "Telefon", "KodZastupce", "Postaveni", "TypBezna", "TypDodat", "Akban", "Abanka", "Aucet", "aspesym".
extern const TTiskoveSloupce TiskoveSloupceZadostBonus;
