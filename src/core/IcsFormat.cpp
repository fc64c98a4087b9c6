#include "core/IcsFormat.h"

#include <cstdio>

namespace {

constexpr qsizetype kMaxLineOctets = 75;

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

QByteArray EscapeIcsText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
            case '\\':
            case ';':
            case ',':
                escaped += QLatin1Char('\\');
                escaped += c;
                break;
            case '\r':
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                    ++i;
                }
                escaped += QLatin1String("\\n");
                break;
            case '\n':
                escaped += QLatin1String("\\n");
                break;
            default:
                escaped += c;
        }
    }
    return escaped.toUtf8();
}

QByteArray FoldIcsLine(QByteArrayView line) {
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 24 + 2);
    qsizetype start = 0;
    qsizetype room = kMaxLineOctets;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // Back off to the first byte of the character the cut would split.
        while (end > start && IsUtf8Continuation(line[end])) {
            --end;
        }
        if (end == start) {
            end = start + room;  // no character boundary at all: the input is no UTF-8
        }
        folded += line.sliced(start, end - start);
        folded += "\r\n ";
        start = end;
        room = kMaxLineOctets - 1;
    }
    folded += line.sliced(start);
    folded += "\r\n";
    return folded;
}

QByteArray IcsDate(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return QByteArray(text);
}

QByteArray IcsUtcDateTime(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}
