#pragma once
// GetKomponenta: finds a child widget of a window by its object name, for code that addresses controls by
// name.
#include <QString>

class QWidget;

/// Depth-first among the child widgets of Rodic, in child order: the first whose object name equals
/// NazevKomponenty without regard to letter case; nullptr when none does.
QWidget* GetKomponenta(QWidget* Rodic, const QString& NazevKomponenty);
