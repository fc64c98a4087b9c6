// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <utility>

// A picture in the screen's pixel format. Its holder owns it; handing it to the clipboard gives
// the clipboard a copy to keep, and the holder may let its own go.
class CBitmap {
  public:
    CBitmap() = default;
    explicit CBitmap(QImage image) : m_image(std::move(image)) {}

    bool IsNull() const { return m_image.isNull(); }
    const QImage& Image() const { return m_image; }

  private:
    QImage m_image;
};
