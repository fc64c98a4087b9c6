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

QString Face(const char8_t* faceName) {
    return QString::fromUtf8(reinterpret_cast<const char*>(faceName));
}

}  // namespace

void CDC::DrawIcon(int x, int y, const QIcon& icon) {
    if (m_painter != nullptr && !icon.isNull()) {
        icon.paint(m_painter, QRect(x, y, kIconSize, kIconSize));
    }
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const char8_t* faceName) {
    m_font = QFont(Face(faceName));
    m_font.setPointSizeF(tenthsOfPoint / 10.0);
    return TRUE;
}

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(Face(u8"ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(Face(u8"ＭＳ明朝"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
}

QFont DialogFont(const char8_t* faceName, int points) {
    QFont font(Face(faceName));
    font.setPointSize(points);
    return font;
}

COLORREF GetSysColorWindowText() {
    return ToColorRef(QApplication::palette().color(QPalette::WindowText));
}

COLORREF GetSysColorDialog() {
    return ToColorRef(QApplication::palette().color(QPalette::Window));
}
