// The platform's basic types: the sizes the units were written against, and the opaque handles
// through which they reach windows, icons and fonts.
#pragma once

#include <cstdint>
#include <string>

using Byte = std::uint8_t;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Int64 = std::int64_t;
// The Win32 types are declared to the types the Windows SDK gives them (DWORD is unsigned long
// there, 32 bits wide on Windows), so that a file of the Windows backend that also includes
// <windows.h> sees one DWORD and one HWND; the platform itself includes no SDK header.
using UINT = std::uint32_t;
#ifdef _WIN32
using DWORD = unsigned long;
#else
using DWORD = std::uint32_t;
#endif
static_assert(sizeof(DWORD) == 4);
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Local date and time: whole days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

// Text is bytes in the Windows-1252 code page; it becomes Unicode only at the toolkit's or the
// system's boundary (backends/qt/QtText.h, os/win32/Win32Text.h).
using AnsiString = std::string;

// Handles are opaque: the layer hands them out and looks them up again.
struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HDC__;
using HDC = HDC__*;

// Keeps the program's command line; main calls it once, before anything asks.
void SetCommandLine(int argc, char** argv);

// The number of arguments after the program's name.
int ParamCount();

// Argument i (1 = first); an index out of range gives empty text. ParamStr(0) is the full path
// of the running program's file, whatever the current folder was or how it was started.
AnsiString ParamStr(int i);

// Cuts the fraction toward zero. Raises EInvalidOp (SysUtils) when the result does not fit.
Int64 Trunc(double value);
