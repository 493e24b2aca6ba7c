// The program's dialogs as real Win32 dialogs, in plain C++ for the layer's dialog backends
// (win32/Dialogs.cpp); the SDK stays in NativeDialogs.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/System.h"

namespace win32 {

// The numbers of the dialogs' fields, by which a test finds them.
inline constexpr int LineFieldId = 101;
inline constexpr int UserNameFieldId = 102;
inline constexpr int PasswordFieldId = 103;

// A modal dialog centred on the screen with the prompt above a one-line field that holds
// `value` all selected and takes at most `maxLength` characters. The text in the field for OK,
// nothing for Cancel or Esc.
std::optional<std::wstring> AskLine(const std::wstring& caption, const std::wstring& prompt,
                                    const std::wstring& value, std::size_t maxLength);

struct TCredentials {
    std::wstring UserName;
    std::wstring Password;
};
// A modal dialog owned by `owner` with `text` above a user name field and a masked password
// field. What was typed for OK, nothing for Cancel or Esc; the fields are emptied on closing.
std::optional<TCredentials> AskCredentials(HWND owner, const std::wstring& caption,
                                           const std::wstring& text);

// A modal message box with a stop icon and an OK button.
void ShowStopBox(const std::wstring& caption, const std::wstring& message);

// Overwrites the characters of text where they are, then empties it.
void Wipe(std::wstring& text);

}  // namespace win32
