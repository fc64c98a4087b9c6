// SPDX-License-Identifier: MIT
#pragma once

// Byte classes the program's texts are read by.

// The first byte of a double-byte character of code page 932.
constexpr bool IsCp932LeadByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// White space as the C library's isspace sees it in the C locale: a blank, tab, line feed,
// vertical tab, form feed or carriage return.
constexpr bool IsCSpace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}
