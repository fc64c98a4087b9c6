// SPDX-License-Identifier: MIT
#include "platform/Gdi.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "core/Text.h"

namespace {

COLORREF ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

QString FaceName(const char8_t* faceName) {
    return QString::fromUtf8(reinterpret_cast<const char*>(faceName));
}

// A face as the program's windows draw it: unshaped, as GDI draws text. The dialog faces need no
// glyph substitution or kerning, so the glyphs come straight from the font's character map, at
// half the cost of shaping; scripts that cannot do without shaping are shaped all the same.
QFont Face(const char8_t* faceName) {
    QFont font(FaceName(faceName));
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace

void CDC::DrawIcon(int x, int y, const QIcon& icon) {
    if (m_painter != nullptr && !icon.isNull()) {
        icon.paint(m_painter, QRect(x, y, kIconSize, kIconSize));
    }
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const char8_t* faceName) {
    m_font = Face(faceName);
    m_font.setPointSizeF(tenthsOfPoint / 10.0);
    return TRUE;
}

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(FaceName(u8"ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(FaceName(u8"ＭＳ明朝"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
}

QFont DialogFont(const char8_t* faceName, int points) {
    QFont font = Face(faceName);
    font.setPointSize(points);
    return font;
}

COLORREF GetSysColorWindowText() {
    return ToColorRef(QApplication::palette().color(QPalette::WindowText));
}

COLORREF GetSysColorDialog() {
    return ToColorRef(QApplication::palette().color(QPalette::Window));
}
