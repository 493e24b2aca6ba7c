// The program's text is Windows-1252, as on the system it was made for: every byte is a
// character. Where that text meets Unicode (a toolkit's strings, a UTF-8 file), it passes here.
#pragma once

#include <string>
#include <string_view>

// The character of a byte. The five bytes that Windows-1252 leaves open become the C1 control
// of the same number, as Windows converts them.
char16_t Windows1252Char(unsigned char byte);
// The byte of a character; "?" for one that Windows-1252 cannot hold.
char Windows1252Byte(char16_t c);
// Windows-1252 text in UTF-8.
std::string Utf8FromWindows1252(std::string_view text);
