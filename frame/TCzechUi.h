#pragma once
// The programs' Czech face: Qt's own Czech translation of its standard dialogs, Czech texts for the few
// standard buttons even where that translation is not installed, and window fonts whose first family draws
// every Czech letter whole.
#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QLabel;

/// Installs the Czech texts of Qt's dialogs, the Czech locale for dates and numbers in them and room for
/// the accents in every label; returns whether Qt's own translation ("qtbase_cs.qm") was found. Call once,
/// right after the application object.
bool InstallCzechUi(QCoreApplication& app);

/// Whether a family of that name is installed (letter case aside). Unlike QFontDatabase::hasFamily it asks
/// fontconfig for no alias: a name the machine only substitutes does not count, and each look-up costs no
/// fontconfig match, which made a good part of every start.
bool FontFamilyInstalled(const QString& family);
/// Whether the installed family has every Czech letter and draws its accents within the font's own ascent,
/// so that a label or a message box line as tall as the font says shows "Ž" and "Í" whole. Many substitutes
/// fail: some lack "Ř" and "Ů", some put the caron of "Ž" above the line.
bool CarriesCzechLetters(const QString& family);
/// The families of a window font: first the first one that carries the Czech letters (the form's own family
/// when it does), then the rest of the installed ones, so a glyph the first lacks comes from the next.
QStringList CzechFontFamilies(const QString& family);
/// A font of the family with the Czech fallbacks; pointSize -1 keeps the default size.
QFont CzechFont(const QString& family, int pointSize = -1);

/// The room a line of the font needs beyond its ascent and descent for the Czech letters: at small sizes
/// the rounded ascent of many fonts is a pixel short of the carons and rings of the capitals.
QMargins AccentRoom(const QFont& font);
/// Adds that room to the label's own contents margins, so that its size hint and its drawing hold the
/// accents; a label placed by hand grows by it. InstallCzechUi has it done for every label.
void GiveAccentRoom(QLabel& label);
