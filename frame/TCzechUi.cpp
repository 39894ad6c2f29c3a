#include "frame/TCzechUi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QRawFont>
#include <QTranslator>

#include <algorithm>
#include <cstring>

namespace {

// The standard buttons and the exception dialog's details button, for machines without Qt's translation.
class TZakladniPreklad : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        struct Text
        {
            const char* context;
            const char* source;
            const char* czech;
        };
        static const Text texts[] = {
            {"QMessageBox", "Show Details...", "Ukázat podrobnosti..."},
            {"QMessageBox", "Hide Details...", "Skrýt podrobnosti..."},
            {"QPlatformTheme", "&Yes", "&Ano"},
            {"QPlatformTheme", "&No", "&Ne"},
            {"QPlatformTheme", "Cancel", "Zrušit"},
            {"QPlatformTheme", "Save", "Uložit"},
            {"QPlatformTheme", "Open", "Otevřít"},
            {"QPlatformTheme", "Close", "Zavřít"},
            {"QPlatformTheme", "Abort", "Zrušit"},
            {"QPlatformTheme", "Retry", "Opakovat"},
            {"QPlatformTheme", "Ignore", "Ignorovat"},
        };
        for (const auto& text : texts)
            if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.czech);
        return {};
    }
};

const QString& CzechLetters()
{
    static const QString letters = QString::fromUtf8("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");
    return letters;
}

// Gives every label that room as it is polished or its font changes: the windows' own labels, the message
// boxes' text lines and those of Qt's dialogs alike.
class TMistoProDiakritiku : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
            if (auto* label = qobject_cast<QLabel*>(object))
                GiveAccentRoom(*label);
        return false;
    }
};

} // namespace

QMargins AccentRoom(const QFont& font)
{
    const QFontMetrics metrics(font);
    // Rows above the baseline run from -1 to -ascent, rows below it from 0 to descent - 1.
    const QRect ink = metrics.tightBoundingRect(CzechLetters());
    return {0, std::max(0, -ink.top() - metrics.ascent()), 0,
            std::max(0, ink.bottom() + 1 - metrics.descent())};
}

void GiveAccentRoom(QLabel& label)
{
    // The label's own margins, as they were before any room was added.
    const char* const own = "kalvexOwnMargins";
    if (!label.property(own).isValid())
        label.setProperty(own, QVariant::fromValue(label.contentsMargins()));
    if (!label.pixmap().isNull())
        return;
    const QMargins before = label.contentsMargins();
    const QMargins room = AccentRoom(label.font());
    const QMargins wanted = label.property(own).value<QMargins>() + QMargins(0, room.top(), 0, room.bottom());
    if (wanted == before)
        return;
    label.setContentsMargins(wanted);
    // A label placed by hand grows by the room; a layout places one by its new size hint anyway.
    label.resize(label.width(),
                 label.height() + wanted.top() + wanted.bottom() - before.top() - before.bottom());
}

bool InstallCzechUi(QCoreApplication& app)
{
    app.installEventFilter(new TMistoProDiakritiku(&app));
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    // Installed first, so Qt's fuller translation, installed after it, is asked first.
    app.installTranslator(new TZakladniPreklad(&app));
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Czech), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    app.installTranslator(qt);
    return true;
}

bool FontFamilyInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

bool CarriesCzechLetters(const QString& family)
{
    static QHash<QString, bool> known;
    if (const auto it = known.constFind(family); it != known.constEnd())
        return *it;
    bool carries = FontFamilyInstalled(family);
    const QString& letters = CzechLetters();
    for (const bool bold : {false, true}) {
        if (!carries)
            break;
        QFont font(family);
        font.setBold(bold);
        // Large and unhinted: the font's design, not the rounding of one small size.
        font.setPixelSize(200);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QRawFont raw = QRawFont::fromFont(font);
        // A family the machine does not have comes back as its substitute.
        carries = carries && raw.isValid() && raw.familyName() == family;
        // Glyph boxes come rounded to whole pixels; 3 of 200 also lets a diacritic that only touches the
        // line pass.
        const qreal tolerance = 3;
        for (int i = 0; carries && i < letters.size(); ++i) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(letters.mid(i, 1));
            const QRectF box = glyphs.size() == 1 ? raw.boundingRect(glyphs[0]) : QRectF();
            carries = raw.supportsCharacter(letters[i]) && -box.top() <= raw.ascent() + tolerance &&
                      box.bottom() <= raw.descent() + tolerance;
        }
    }
    known.insert(family, carries);
    return carries;
}

QStringList CzechFontFamilies(const QString& family)
{
    // The first family sets the line height of every label and message box: it must hold the accents.
    // Checking a family renders its letters, so the check stops at the first that carries them: the others
    // only stand in for glyphs beyond the Czech letters.
    QStringList families;
    for (const QString& complete : {family, QString("DejaVu Sans"), QString("Liberation Sans")})
        if (CarriesCzechLetters(complete)) {
            families << complete;
            break;
        }
    // The form's own family stays for the glyphs the first one lacks; those fallbacks are drawn whole.
    for (const QString& other : {family, QString("DejaVu Sans"), QString("Liberation Sans")})
        if (!families.contains(other) && FontFamilyInstalled(other))
            families << other;
    return families;
}

QFont CzechFont(const QString& family, int pointSize)
{
    QFont font;
    font.setFamilies(CzechFontFamilies(family));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}
