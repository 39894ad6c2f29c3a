#include "frame/TCzechUi.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

} // namespace

bool InstallCzechUi(QCoreApplication& app)
{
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

QStringList CzechFontFamilies(const QString& family)
{
    QStringList families;
    if (QFontDatabase::hasFamily(family))
        families << family;
    for (const char* complete : {"DejaVu Sans", "Liberation Sans"})
        if (!families.contains(complete))
            families << complete;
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
