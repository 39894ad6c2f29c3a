/*
 * Searches a widget's descendants depth-first by object name, ignoring letter case, so callers can
 * address controls by name.
 */
#include "frame/UFunkceKomponenta.h"

#include <QWidget>

QWidget* GetKomponenta(QWidget* Rodic, const QString& NazevKomponenty)
{
    if (!Rodic)
        return nullptr;
    for (QObject* child : Rodic->children()) {
        // Non-widget children and anything below them are skipped.
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (widget->objectName().compare(NazevKomponenty, Qt::CaseInsensitive) == 0)
            return widget;
        if (QWidget* found = GetKomponenta(widget, NazevKomponenty))
            return found;
    }
    return nullptr;
}
