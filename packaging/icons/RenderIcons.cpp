// SPDX-License-Identifier: MIT
// Renders the program's icon to the PNG files a desktop looks up by size:
//   okurimo_render_icons PICTURE.svg OUTDIR
// The 16 and 32 pixel files are the hand-drawn pictures the windows show; the larger ones are
// the scalable picture, drawn on the same 32-unit grid, so whole multiples of 32 stay sharp.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "res/AppIcon.h"

namespace {

constexpr int kScalableSizes[] = {48, 64, 128, 256};

bool Save(const QImage& image, const QDir& dir, int size) {
    const QString name = dir.filePath(QStringLiteral("okurimo-%1.png").arg(size));
    if (image.size() != QSize(size, size) || !image.save(name, "PNG")) {
        std::fprintf(stderr, "okurimo_render_icons: cannot write %s\n", qPrintable(name));
        return false;
    }
    return true;
}

QImage Render(QSvgRenderer& picture, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: okurimo_render_icons PICTURE.svg OUTDIR\n");
        return 2;
    }
    QSvgRenderer picture(args[1]);
    const QDir dir(args[2]);
    if (!picture.isValid() || !dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "okurimo_render_icons: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    bool ok = Save(QImage(kAppIcon16), dir, 16) && Save(QImage(kAppIcon32), dir, 32);
    for (int size : kScalableSizes) {
        ok = ok && Save(Render(picture, size), dir, size);
    }
    return ok ? 0 : 1;
}
