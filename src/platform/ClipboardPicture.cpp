// SPDX-License-Identifier: MIT
#include "platform/ClipboardPicture.h"

#include <QBuffer>

namespace {

// Qt's own name for the picture of a QMimeData (QMimeData::imageData).
const QString kImageFormat = QStringLiteral("application/x-qt-image");
const QString kPngFormat = QStringLiteral("image/png");

}  // namespace

ClipboardPicture::ClipboardPicture(const QImage& image) {
    QBuffer buffer(&m_png);
    // Bytes written before a failure are dropped too, since IsValid goes by whether any are there.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        m_png.clear();
    }
}

QStringList ClipboardPicture::formats() const {
    return {kImageFormat, kPngFormat};
}

bool ClipboardPicture::hasFormat(const QString& mimeType) const {
    return mimeType == kImageFormat || mimeType == kPngFormat;
}

QVariant ClipboardPicture::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType == kImageFormat) {
        // Each request decodes the bytes afresh and the image goes to the caller; keeping it here
        // would hold the full pixels in memory again.
        return QImage::fromData(m_png, "PNG");
    }
    if (mimeType == kPngFormat) {
        // The stored bytes go out as they are, without being encoded again.
        return m_png;
    }
    return {};
}
