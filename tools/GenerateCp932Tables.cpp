// SPDX-License-Identifier: MIT
// Writes the CP932 conversion tables as a C++ header: asks Qt's "windows-31j" codec (ICU) for
// every single byte, every pair of bytes after a lead byte and every UTF-16 code unit, and keeps
// what it answers, substitutions included, so that the program converts as ICU does without
// opening ICU. It stops with a message where ICU behaves in a way the tables cannot hold.
//   GenerateCp932Tables OUTPUT_HEADER

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kCodec = "windows-31j";
// No byte, pair or character of CP932 stands for these, so they can mark what is not one.
constexpr char16_t kNotAChar = 0xFFFF;
constexpr unsigned kNoCode = 0xFFFF;
constexpr unsigned kDropped = 0xFFFE;

[[noreturn]] void Fail(const char* what, unsigned code) {
    std::fprintf(stderr, "GenerateCp932Tables: %s (0x%04X)\n", what, code);
    std::exit(1);
}

// A converter of its own for every call: ICU's error mark is sticky.
QString Decode(const QByteArray& bytes) {
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        Fail("Qt has no windows-31j codec; it needs to be built with ICU", 0);
    }
    return decoder.decode(bytes);
}

QByteArray Encode(const QString& text, bool* error) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    *error = encoder.hasError();
    return bytes;
}

QByteArray Bytes(std::initializer_list<unsigned> codes) {
    QByteArray bytes;
    for (unsigned code : codes) {
        bytes += static_cast<char>(code);
    }
    return bytes;
}

struct Tables {
    std::array<char16_t, 256> single{};
    std::vector<unsigned> leads;
    // Per lead byte, what every following byte gives: a character, or kNotAChar where ICU takes
    // the lead byte alone and reads the second byte anew.
    std::vector<std::array<char16_t, 256>> pairs;
    char16_t loneLead = 0;
    unsigned trailFirst = 0xFF;
    unsigned trailLast = 0;
    // Per UTF-16 code unit outside the surrogates: its CP932 code, kNoCode where ICU writes the
    // substitute, kDropped where it writes nothing (a default-ignorable character).
    std::array<unsigned, 0x10000> encode{};
    QByteArray substitute;
    // The characters beyond U+FFFF that ICU writes nothing for, as first and last of ranges; the
    // others have no form and give the substitute.
    std::vector<std::pair<char32_t, char32_t>> droppedAbove;
};

void ReadSingleBytes(Tables& tables) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const QString text = Decode(Bytes({byte}));
        if (text.isEmpty()) {
            tables.single[byte] = kNotAChar;
            tables.leads.push_back(byte);
        } else if (text.size() == 1 && text[0].unicode() != kNotAChar) {
            tables.single[byte] = text[0].unicode();
        } else {
            Fail("a single byte gives more than one character", byte);
        }
    }
}

// A pair either gives one character and nothing of the byte after it, or the lead byte gives a
// character of its own and the second byte is read again with what follows.
void ReadPairs(Tables& tables) {
    bool loneLeadSeen = false;
    for (unsigned lead : tables.leads) {
        std::array<char16_t, 256> row{};
        for (unsigned trail = 0; trail < 256; ++trail) {
            const QString pair = Decode(Bytes({lead, trail, 'A'}));
            const QString rest = Decode(Bytes({trail, 'A'}));
            if (pair.size() == 2 && pair[1] == u'A' && Decode(Bytes({lead, trail})) == pair[0] &&
                pair[0].unicode() != kNotAChar) {
                row[trail] = pair[0].unicode();
                tables.trailFirst = std::min(tables.trailFirst, trail);
                tables.trailLast = std::max(tables.trailLast, trail);
            } else if (pair.size() == rest.size() + 1 && pair.mid(1) == rest) {
                if (loneLeadSeen && pair[0] != tables.loneLead) {
                    Fail("lead bytes standing alone give different characters", lead);
                }
                loneLeadSeen = true;
                tables.loneLead = pair[0].unicode();
                row[trail] = kNotAChar;
            } else {
                Fail("a pair of bytes decodes in a way the tables cannot hold", lead << 8 | trail);
            }
        }
        tables.pairs.push_back(row);
    }
    for (const auto& row : tables.pairs) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            if ((trail < tables.trailFirst || trail > tables.trailLast) &&
                row[trail] != kNotAChar) {
                Fail("a second byte outside the range of second bytes pairs", trail);
            }
        }
    }
}

// The characters beyond U+FFFF in [first, end), a block at a time: a block that gives one
// substitute for each of its characters needs no closer look.
void ReadCharactersAbove(Tables& tables, char32_t first, char32_t end) {
    if (end - first > 0x1000) {
        for (char32_t block = first; block < end; block += 0x1000) {
            ReadCharactersAbove(tables, block, std::min<char32_t>(block + 0x1000, end));
        }
        return;
    }
    std::vector<char32_t> characters;
    for (char32_t c = first; c < end; ++c) {
        characters.push_back(c);
    }
    bool error = false;
    const QByteArray bytes = Encode(
        QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size())), &error);
    if (bytes == tables.substitute.repeated(static_cast<qsizetype>(end - first))) {
        return;
    }
    if (end - first > 1) {
        const char32_t middle = first + (end - first) / 2;
        ReadCharactersAbove(tables, first, middle);
        ReadCharactersAbove(tables, middle, end);
        return;
    }
    if (!error || !bytes.isEmpty()) {
        Fail("a character beyond U+FFFF has a CP932 form", first);
    }
    if (!tables.droppedAbove.empty() && tables.droppedAbove.back().second == first - 1) {
        tables.droppedAbove.back().second = first;
    } else {
        tables.droppedAbove.emplace_back(first, first);
    }
}

void ReadCharacters(Tables& tables) {
    bool error = false;
    tables.substitute = Encode(QString(QChar(0x0080)), &error);
    if (!error || tables.substitute.isEmpty()) {
        Fail("U+0080 has a CP932 form", 0x80);
    }
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        tables.encode[unit] = kNoCode;
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            continue;
        }
        const QByteArray bytes = Encode(QString(QChar(static_cast<char16_t>(unit))), &error);
        if (error && bytes.isEmpty()) {
            tables.encode[unit] = kDropped;
        } else if (error) {
            if (bytes != tables.substitute) {
                Fail("characters without a form give different substitutes", unit);
            }
        } else if (bytes.size() == 1) {
            tables.encode[unit] = static_cast<unsigned char>(bytes[0]);
        } else if (bytes.size() == 2 && static_cast<unsigned char>(bytes[0]) >= 0x80) {
            tables.encode[unit] =
                static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
        } else {
            Fail("a character encodes in a way the tables cannot hold", unit);
        }
    }
    ReadCharactersAbove(tables, 0x10000, 0x110000);
}

QByteArray Hex(unsigned value) {
    return "0x" + QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

// Writes values sixteen to a line.
template <class Values>
void WriteValues(QByteArray& out, const Values& values, const char* indent) {
    int column = 0;
    for (unsigned value : values) {
        out += column == 0 ? QByteArray(indent) : QByteArray(" ");
        out += Hex(value) + ",";
        if (++column == 16) {
            out += "\n";
            column = 0;
        }
    }
    if (column != 0) {
        out += "\n";
    }
}

QByteArray Header(const Tables& tables) {
    QByteArray out =
        "// Generated at build time by tools/GenerateCp932Tables from Qt's \"windows-31j\" codec "
        "(ICU).\n// Included by core/Cp932Codec.cpp and core/IcsScheduleText.cpp alone.\n#pragma "
        "once\n\nnamespace "
        "cp932tables {\n\n";
    out +=
        "// Marks a lead byte in kSingle, and in kPairs a second byte that leaves the lead "
        "byte alone.\ninline constexpr char16_t kNotAChar = " +
        Hex(kNotAChar) + ";\n";
    out +=
        "// Marks a character without a CP932 form in kEncode.\ninline constexpr unsigned "
        "short kNoCode = " +
        Hex(kNoCode) + ";\n";
    out +=
        "// Marks a character that is written as nothing in kEncode.\ninline constexpr "
        "unsigned short kDropped = " +
        Hex(kDropped) + ";\n";
    out +=
        "// What a lead byte gives when the byte after it cannot follow it.\ninline constexpr "
        "char16_t kLoneLead = " +
        Hex(tables.loneLead) + ";\n";
    out +=
        "// What a character without a CP932 form is written as.\ninline constexpr unsigned "
        "char kSubstitute[] = {";
    for (int i = 0; i < tables.substitute.size(); ++i) {
        out += (i == 0 ? "" : ", ") + Hex(static_cast<unsigned char>(tables.substitute[i]));
    }
    out += "};\n";
    out += "inline constexpr unsigned kTrailFirst = " + Hex(tables.trailFirst) + ";\n";
    out += "inline constexpr unsigned kTrailCount = " +
           QByteArray::number(tables.trailLast - tables.trailFirst + 1) + ";\n\n";

    out += "inline constexpr char16_t kSingle[256] = {\n";
    WriteValues(out, tables.single, "    ");
    out +=
        "};\n\n// The row of kPairs that a lead byte opens.\ninline constexpr unsigned char "
        "kLeadRow[256] = {\n";
    std::array<unsigned, 256> leadRow{};
    leadRow.fill(0xFF);
    for (std::size_t row = 0; row < tables.leads.size(); ++row) {
        leadRow[tables.leads[row]] = static_cast<unsigned>(row);
    }
    WriteValues(out, leadRow, "    ");
    out += "};\n\ninline constexpr char16_t kPairs[" + QByteArray::number(tables.pairs.size()) +
           "][kTrailCount] = {\n";
    for (const auto& row : tables.pairs) {
        out += "    {\n";
        WriteValues(out,
                    std::vector<unsigned>(row.begin() + tables.trailFirst,
                                          row.begin() + tables.trailLast + 1),
                    "        ");
        out += "    },\n";
    }
    out += "};\n\n";

    // The characters in pages of 256; pages without a character share the first, empty one.
    std::array<unsigned, 256> pageOf{};
    std::vector<std::vector<unsigned>> pages{std::vector<unsigned>(256, kNoCode)};
    for (unsigned page = 0; page < 256; ++page) {
        std::vector<unsigned> codes(tables.encode.begin() + page * 256,
                                    tables.encode.begin() + page * 256 + 256);
        if (codes != pages.front()) {
            pageOf[page] = static_cast<unsigned>(pages.size());
            pages.push_back(codes);
        }
    }
    out +=
        "// The page of kEncode that holds the characters of a high byte.\ninline constexpr "
        "unsigned char kEncodePage[256] = {\n";
    WriteValues(out, pageOf, "    ");
    out += "};\n\ninline constexpr unsigned short kEncode[" + QByteArray::number(pages.size()) +
           "][256] = {\n";
    for (const auto& page : pages) {
        out += "    {\n";
        WriteValues(out, page, "        ");
        out += "    },\n";
    }
    out +=
        "};\n\n// The characters beyond U+FFFF written as nothing, first and last of each "
        "range.\ninline constexpr char32_t kDroppedAbove[][2] = {\n";
    for (const auto& [first, last] : tables.droppedAbove) {
        out += "    {0x" + QByteArray::number(first, 16).toUpper() + ", 0x" +
               QByteArray::number(last, 16).toUpper() + "},\n";
    }
    out += "};\n\n}  // namespace cp932tables\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: GenerateCp932Tables OUTPUT_HEADER\n");
        return 2;
    }
    Tables tables;
    ReadSingleBytes(tables);
    ReadPairs(tables);
    ReadCharacters(tables);
    if (tables.leads.size() > 0xFF) {
        Fail("too many lead bytes", static_cast<unsigned>(tables.leads.size()));
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray header = Header(tables);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(header) != header.size() || !file.flush()) {
        std::fprintf(stderr, "GenerateCp932Tables: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
