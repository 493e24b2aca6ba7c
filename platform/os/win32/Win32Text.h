// Text across the Win32 boundary: the program's Windows-1252 bytes to UTF-16 for the wide
// functions, and back. Always code page 1252, never the machine's ANSI code page, so a machine
// set to another one still names files and shows the router's text as the program has it.
#pragma once

#include <string>

#include "platform/core/System.h"

// Every byte has a character; the five bytes that Windows-1252 leaves open become the C1
// control of the same number.
std::wstring ToWide(const AnsiString& text);

// A character that Windows-1252 cannot hold becomes "?".
AnsiString FromWide(const std::wstring& text);

// Whether Windows-1252 holds every character of text.
bool FitsWindows1252(const std::wstring& text);
