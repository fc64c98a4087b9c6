// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>
#include <string>

// One line of a stream, without its line end (LF or CR LF), in the locale's encoding: how a
// user name or password is read from a terminal or a script's standard input.
inline QString ReadPasswordLine(FILE* stream) {
    std::string line;
    for (int c = std::fgetc(stream); c != EOF && c != '\n'; c = std::fgetc(stream)) {
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
}
