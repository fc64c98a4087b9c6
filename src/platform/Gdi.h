// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include "platform/Win.h"

class QPainter;

// The size of the icon a window shows and a device context draws, in pixels (Win32's SM_CXICON).
inline constexpr int kIconSize = 32;

// The colour as Qt takes it.
inline QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A solid brush. A dialog's colour handler hands one back for every paint; the one who creates
// it owns it (HBRUSH is a borrowed pointer).
class CBrush {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF color) : m_color(color), m_valid(true) {}
    void CreateSolidBrush(COLORREF color) {
        m_color = color;
        m_valid = true;
    }
    bool IsValid() const { return m_valid; }
    COLORREF Color() const { return m_color; }
    QColor ToQColor() const { return ::ToQColor(m_color); }

  private:
    COLORREF m_color = 0;
    bool m_valid = false;
};
using HBRUSH = const CBrush*;

// The drawing state a colour request fills in: the text colour and the background mode.
// A static control paints its text with it after asking.
class CDC {
  public:
    explicit CDC(QPainter* painter = nullptr) : m_painter(painter) {}
    COLORREF SetTextColor(COLORREF color) {
        const COLORREF old = m_textColor;
        m_textColor = color;
        return old;
    }
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color) {
        const COLORREF old = m_bkColor;
        m_bkColor = color;
        return old;
    }
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode) {
        const int old = m_bkMode;
        m_bkMode = mode;
        return old;
    }
    int GetBkMode() const { return m_bkMode; }
    QPainter* Painter() const { return m_painter; }

    // Draws the icon at its natural size with its top-left corner at (x, y).
    void DrawIcon(int x, int y, const QIcon& icon);

  private:
    QPainter* m_painter;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
};

// A font asked for by face name and size in tenths of a point. The Japanese faces of the
// Windows desktop are mapped to what a Linux desktop has (see InstallFontSubstitutions).
class CFont {
  public:
    BOOL CreatePointFont(int tenthsOfPoint, const char8_t* faceName);
    const QFont& Font() const { return m_font; }

  private:
    QFont m_font;
};

// Registers the substitutes for the Windows faces; run once before the first window.
void InstallFontSubstitutions();

// The font a dialog template names.
QFont DialogFont(const char8_t* faceName, int points);

// System colours for what the program does not colour itself.
COLORREF GetSysColorWindowText();
COLORREF GetSysColorDialog();
