// SPDX-License-Identifier: MIT
#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QSize>
#include <vector>

// An application icon of XPM pictures and PNG files, each decoded the first time a size asks for
// it: building the icon costs nothing until a window hands it to the desktop or draws it. As Qt's
// own icons do, a size gets the smallest picture at least as large, scaled down to fit, or the
// largest there is. Every mode shows the normal pictures. The sizes listed are those a window
// icon is drawn at on this desktop (availableSizes).
class AppIconEngine : public QIconEngine {
  public:
    AppIconEngine(const std::vector<const char* const*>& pictures,
                  const std::vector<const char*>& files);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

  private:
    struct Picture {
        const char* const* xpm;  // or
        const char* file;        // a PNG file, read as PNG whatever its contents
        QSize size;
        QPixmap decoded;
    };

    // The picture a size of this many pixels gets; nullptr when there is none.
    Picture* BestFor(const QSize& size);
    const QPixmap& Decoded(Picture& picture);

    std::vector<Picture> m_pictures;
};
