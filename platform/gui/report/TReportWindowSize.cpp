/*
 * Sizes a window to the available area of its parent's screen, or of the primary screen. It
 * shrinks the wanted size and then centres the window. With no screen at all, the window simply
 * takes the wanted size.
 */
#include "platform/gui/report/TReportWindowSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void FitReportWindowToScreen(QWidget& window, const QSize& wanted)
{
    const QWidget* parent = window.parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    // The frame and the title bar lie outside the window's own size.
    const QRect available = screen->availableGeometry();
    // The room is kept at least 1×1, and the window's minimum size wins over it.
    const QSize room = (available.size() - QSize(16, 48)).expandedTo(QSize(1, 1));
    window.resize(wanted.boundedTo(room).expandedTo(window.minimumSize()));
    window.move(available.center() - window.rect().center());
}
