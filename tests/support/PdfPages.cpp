// SPDX-License-Identifier: MIT
#include "support/PdfPages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// pdftotext takes its crop area in pixels of its own resolution: at ten pixels a point the
// rounding stays far below a glyph.
constexpr int kCropPixelsPerPoint = 10;

// Runs the tool to its end and returns its output as text. A tool that does not start, crashes,
// exits non-zero or takes longer than 60 seconds gives a marker such as "<pdfinfo failed>", so a
// failed run cannot pass for a page without text.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << program << arguments << "failed:" << process.readAllStandardError();
        return QStringLiteral("<%1 failed>").arg(program);
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString MissingPdfTools() {
    for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts", "pdfimages", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            return QStringLiteral("%1 is missing: install poppler-utils").arg(tool);
        }
    }
    return {};
}

QString PdfText(const QString& pdf) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// The area is scaled to the resolution passed with -r, 72 * 10 = 720 dots per inch. An area at
// (10.5, 20) of 100 by 30 points becomes -x 105 -y 200 -W 1000 -H 300.
QString PdfTextIn(const QString& pdf, const QRectF& points) {
    const QRect crop =
        QRectF(points.topLeft() * kCropPixelsPerPoint, points.size() * kCropPixelsPerPoint)
            .toRect();
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                QStringLiteral("-r"), QString::number(72 * kCropPixelsPerPoint),
                QStringLiteral("-x"), QString::number(crop.x()), QStringLiteral("-y"),
                QString::number(crop.y()), QStringLiteral("-W"), QString::number(crop.width()),
                QStringLiteral("-H"), QString::number(crop.height()), pdf, QStringLiteral("-")});
}

QString WithoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

QString PdfInfo(const QString& pdf) {
    return Run(QStringLiteral("pdfinfo"), {pdf});
}

QString PdfFonts(const QString& pdf) {
    return Run(QStringLiteral("pdffonts"), {pdf});
}

QString PdfImages(const QString& pdf) {
    return Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
}

QImage PdfRaster(const QString& pdf, int dotsPerInch) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds just ".png" to the base name, without a page number, so the
    // file to load is known.
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
         QString::number(dotsPerInch), QStringLiteral("-aa"), QStringLiteral("no"),
         QStringLiteral("-aaVector"), QStringLiteral("no"), pdf, base});
    // The image is loaded into memory before `dir` goes and takes the file with it. When the tool
    // failed there is no file, and the result is a null image.
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Insets the area by two points on each side and then scales it to pixels. At 144 dots per inch
// the factor is 2: an area at (10, 10) of 20 by 20 points is read from pixel 24 to pixel 55 both
// ways. The area must lie on the page.
QSet<QRgb> InkColours(const QImage& page, const QRectF& points, int dotsPerInch) {
    const qreal scale = dotsPerInch / 72.0;
    const QRectF inner = points.adjusted(2, 2, -2, -2);
    const QRect area = QRectF(inner.topLeft() * scale, inner.size() * scale).toAlignedRect();
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The mask clears the alpha byte, so the set holds values such as 0x00ff00ff. A colour
            // made by qRgb() has to be masked too before it is looked up.
            const QRgb pixel = page.pixel(x, y) & RGB_MASK;
            if (pixel != (qRgb(255, 255, 255) & RGB_MASK)) {
                colours.insert(pixel);
            }
        }
    }
    return colours;
}
