// SPDX-License-Identifier: MIT
#include "platform/AppIconEngine.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

namespace {

// The largest a window's icon is drawn on the desktop, in points: the title bar and the task
// list show 16 or 32.
constexpr qreal kLargestWindowIconPoints = 32;

// An XPM picture begins with "width height colours characters-per-pixel".
QSize XpmSize(const char* const* xpm) {
    // simplified() turns tabs and runs of blanks into single spaces, so "32  32 5 1" splits into
    // four values, of which the first two make the size 32×32.
    const QList<QByteArray> values = QByteArray(xpm[0]).simplified().split(' ');
    return values.size() < 2 ? QSize() : QSize(values[0].toInt(), values[1].toInt());
}

// A PNG file's width and height stand in its header chunk, right after the signature.
QSize PngSize(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray head = file.read(24);
    // The 8-byte signature is followed by the chunk's 4-byte length and its type at offset 12; the
    // big-endian width and height then stand at 16 and 20, so 24 bytes are enough and no pixel is
    // decoded.
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR") {
        return {};
    }
    return {static_cast<int>(qFromBigEndian<quint32>(head.constData() + 16)),
            static_cast<int>(qFromBigEndian<quint32>(head.constData() + 20))};
}

}  // namespace

AppIconEngine::AppIconEngine(const std::vector<const char* const*>& pictures,
                             const std::vector<const char*>& files) {
    for (const char* const* xpm : pictures) {
        m_pictures.push_back({xpm, nullptr, XpmSize(xpm), {}});
    }
    for (const char* file : files) {
        const QSize size = PngSize(file);
        // A file that is missing, too short or no PNG has an invalid size and is left out, so
        // BestFor never chooses it.
        if (size.isValid()) {
            m_pictures.push_back({nullptr, file, size, {}});
        }
    }
}

AppIconEngine::Picture* AppIconEngine::BestFor(const QSize& size) {
    Picture* best = nullptr;
    for (Picture& picture : m_pictures) {
        const bool fits =
            picture.size.width() >= size.width() && picture.size.height() >= size.height();
        const bool bestFits = best != nullptr && best->size.width() >= size.width() &&
                              best->size.height() >= size.height();
        const qint64 area = qint64{picture.size.width()} * picture.size.height();
        const qint64 bestArea =
            best == nullptr ? 0 : qint64{best->size.width()} * best->size.height();
        // With squares of 16, 32 and 48, a request for 24 takes 16 as the first, replaces it with
        // 32, which fits, and passes over 48 as larger than needed; a request for 64 climbs to 48,
        // since none fits. Of equal areas the earlier one stays, so an XPM picture goes before a
        // file.
        if (best == nullptr || (fits && (!bestFits || area < bestArea)) ||
            (!fits && !bestFits && area > bestArea)) {
            best = &picture;
        }
    }
    return best;
}

const QPixmap& AppIconEngine::Decoded(Picture& picture) {
    // The result is kept in the picture itself; a decode that failed leaves it null and is tried
    // again at the next request.
    if (picture.decoded.isNull()) {
        if (picture.xpm != nullptr) {
            picture.decoded = QPixmap(picture.xpm);
        } else {
            // Read as PNG: left to guess, Qt loads every image plugin (the SVG module with
            // them) to ask each about the file.
            QImageReader reader(QString::fromLatin1(picture.file), "png");
            reader.setAutoDetectImageFormat(false);
            picture.decoded = QPixmap::fromImage(reader.read());
        }
    }
    return picture.decoded;
}

QPixmap AppIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    Picture* best = BestFor(size);
    if (best == nullptr) {
        return {};
    }
    const QPixmap& picture = Decoded(*best);
    // boundedTo keeps a small picture from being enlarged. A 48×48 picture asked for at 24×32 is
    // bounded to 24×32, then scaled to 24×24 to keep its shape.
    const QSize fitted = picture.size().boundedTo(size);
    return picture.size() == fitted
               ? picture
               : picture.scaled(picture.size().scaled(fitted, Qt::KeepAspectRatio),
                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void AppIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    // The rectangle is in logical units, the pictures in device pixels: at a ratio of 2 a 16×16
    // rectangle asks for 32×32 pixels, and setting the ratio on the pixmap draws them 16×16 again.
    // The pixmap is a copy, so the kept one stays unchanged.
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), picture);
}

QSize AppIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const Picture* best = BestFor(size);
    if (best == nullptr) {
        return {};
    }
    // Worked out from the size noted at construction, so asking does not decode the picture.
    return best->size.width() <= size.width() && best->size.height() <= size.height()
               ? best->size
               : best->size.scaled(size, Qt::KeepAspectRatio);
}

// A window hands the desktop every size listed here, each decoded: the list stops at the size a
// window icon is drawn at on the screen of highest resolution, so that a plain screen decodes
// the two hand-drawn pictures and none of the renderings (the 256-pixel one alone took most of
// the start-up's picture work). The desktop's larger icons (task switchers, docks) come from the
// installed icon theme, which the desktop entry names for the window's class. A size asked for
// by name still gets any picture.
QList<QSize> AppIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const qreal largest = kLargestWindowIconPoints * ratio;
    QList<QSize> sizes;
    for (const Picture& picture : m_pictures) {
        if (picture.size.width() <= largest && picture.size.height() <= largest) {
            sizes.append(picture.size);
        }
    }
    return sizes;
}

QIconEngine* AppIconEngine::clone() const {
    // The copy shares the pixmaps decoded so far; later ones are decoded by each engine for
    // itself.
    return new AppIconEngine(*this);
}

QString AppIconEngine::key() const {
    return QStringLiteral("AppIconEngine");
}
