// SPDX-License-Identifier: MIT
#include "platform/Gdi.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>

#include <algorithm>

#include "core/Text.h"

namespace {

COLORREF ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

QString FaceName(const char8_t* faceName) {
    return QString::fromUtf8(reinterpret_cast<const char*>(faceName));
}

// The family a Windows face is asked for by: the first of its substitutes that this desktop has,
// or the face itself when it has none of them (Qt then finds the nearest font). Asked for a name
// it lacks, Qt works out the system's fallback fonts twice for each script of the text before it
// tries the substitutes, an eighth of the program's start-up; asked for a family it has, it takes
// that font at once and looks for fallbacks only when a text needs a glyph the font lacks.
QString InstalledFamily(const QString& face) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& substitute : QFont::substitutes(face)) {
        const auto family =
            std::find_if(installed.begin(), installed.end(), [&](const QString& name) {
                return name.compare(substitute, Qt::CaseInsensitive) == 0;
            });
        if (family != installed.end()) {
            return *family;
        }
    }
    return face;
}

// A face as the program's windows draw it: unshaped, as GDI draws text. The dialog faces need no
// glyph substitution or kerning, so the glyphs come straight from the font's character map, at
// half the cost of shaping; scripts that cannot do without shaping are shaped all the same.
QFont Face(const char8_t* faceName) {
    QFont font(InstalledFamily(FaceName(faceName)));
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
