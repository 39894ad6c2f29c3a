#pragma once
// PressKey: a key pressed and released on a widget, as the keyboard delivers it to the focused widget.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}
