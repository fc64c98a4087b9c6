// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRectF>
#include <QSet>
#include <QString>

// Reads printed pages back with poppler's tools (poppler-utils), as a user copying text out of
// the PDF or a viewer showing it would see them.

// Empty when the tools are installed; otherwise why not, for a skip message.
QString MissingPdfTools();

// pdftotext -layout -enc UTF-8 of the whole file, or of the area only (in PDF points from the
// page's top left).
QString PdfText(const QString& pdf);
QString PdfTextIn(const QString& pdf, const QRectF& points);
// The text with every blank and line break taken out, so that a text wrapped over lines reads
// as one.
QString WithoutBlanks(QString text);

// The reports of pdfinfo, pdffonts and pdfimages -list.
QString PdfInfo(const QString& pdf);
QString PdfFonts(const QString& pdf);
QString PdfImages(const QString& pdf);

// The first page drawn at the resolution without smoothing, so that every pixel of a text is
// in the text's own colour.
QImage PdfRaster(const QString& pdf, int dotsPerInch);
// The colours of the raster's pixels in the area (PDF points) that are not the white paper; the
// area's edges, where a cell's border may run, are left out.
QSet<QRgb> InkColours(const QImage& page, const QRectF& points, int dotsPerInch);
