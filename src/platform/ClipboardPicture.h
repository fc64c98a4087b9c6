// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMimeData>

// A picture handed to the clipboard, kept as PNG bytes and decoded only when a program pastes
// it: the window's picture then takes tens of kilobytes instead of the megabytes of its pixels
// for as long as the clipboard holds it. Qt offers it in every image format the desktop asks for.
class ClipboardPicture : public QMimeData {
    Q_OBJECT
  public:
    explicit ClipboardPicture(const QImage& image);

    // False when the picture could not be encoded.
    bool IsValid() const { return !m_png.isEmpty(); }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

  protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

  private:
    QByteArray m_png;
};
