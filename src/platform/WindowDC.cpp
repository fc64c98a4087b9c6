// SPDX-License-Identifier: MIT
#include "platform/WindowDC.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/Dialog.h"

namespace {

// Only X11 hands the screen's pixels to any program that asks; Wayland and the offscreen
// platform give none, so the window paints itself into the picture instead.
bool DesktopLetsProgramsReadTheScreen() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The window's frame rectangle as the screen shows it; null when the screen gives nothing.
QPixmap GrabFrameFromScreen(const QWidget& window) {
    QScreen* screen = window.screen();
    if (screen == nullptr) {
        return {};
    }
    // With no window named, the coordinates are those of the screen itself.
    const QRect frame = window.frameGeometry().translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

}  // namespace

CBitmap CWindowDC::CopyBitmap() const {
    QWidget* window = m_window->Window();
    if (window == nullptr) {
        return {};
    }
    if (DesktopLetsProgramsReadTheScreen()) {
        const QPixmap shot = GrabFrameFromScreen(*window);
        if (!shot.isNull()) {
            return CBitmap(shot.toImage());
        }
    }
    return CBitmap(window->grab().toImage());
}
