#pragma once
// TReportWindowSize: sizes the preview and the designer to the screen they open on, so that their tool bars,
// status lines and panels stay reachable on a small or scaled screen.
class QWidget;
class QSize;

/// The wanted size cut to the screen's available area (with room for the frame and title bar), never below
/// what the window's layout needs to stay usable, and the window centred on that area.
void FitReportWindowToScreen(QWidget& window, const QSize& wanted);
