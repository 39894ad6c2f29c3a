#pragma once
// The programs' Czech face: Qt's own Czech translation of its standard dialogs, Czech texts for the few
// standard buttons even where that translation is not installed, and window fonts that fall back glyph by
// glyph to a font with every Czech letter.
#include <QFont>
#include <QString>
#include <QStringList>

class QCoreApplication;

/// Installs the Czech texts of Qt's dialogs and the Czech locale for dates and numbers in them; returns
/// whether Qt's own translation ("qtbase_cs.qm") was found. Call once, right after the application object.
bool InstallCzechUi(QCoreApplication& app);

/// The families of a window font: the form's own family first, where installed, then fonts that have every
/// Czech letter ("Ř" and "Ů" are missing from many substitutes), so a glyph the first lacks comes from the
/// next.
QStringList CzechFontFamilies(const QString& family);
/// A font of the family with the Czech fallbacks; pointSize -1 keeps the default size.
QFont CzechFont(const QString& family, int pointSize = -1);
