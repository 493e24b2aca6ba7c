// Start at login on Windows: a value under the user's Run key, which Windows reads when the
// user logs in, holding the program's command line.
#include "platform/services/Autostart.h"

#include <windows.h>

#include "platform/core/SysUtils.h"
#include "platform/os/win32/Win32Text.h"

namespace {
// Per-user key whose values Windows runs at login; the value name below identifies this program's
// entry.
constexpr wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t ValueName[] = L"zelmar-status";

// Throws EInOutError naming the action and the entry, with the system's message for the status, or
// "error N" when no message is found.
[[noreturn]] void RaiseInOutError(const AnsiString& action, LSTATUS status) {
    wchar_t* text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    AnsiString reason = text ? FromWide(text) : "error " + std::to_string(status);
    if (text) LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    throw EInOutError("cannot " + action + " " + AutostartEntryFile() + ": " + reason,
                      static_cast<int>(status));
}

// One argument as Windows splits a command line again (CommandLineToArgvW): in quotes, a quote
// escaped, and the backslashes before a quote or the closing one doubled.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes only matter before a quote. There they are doubled and one more escapes the
        // quote, so a\"b becomes a\\\"b, while a\b stays a\b.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}
}  // namespace

AnsiString AutostartEntryFile() {
    return "HKEY_CURRENT_USER\\" + FromWide(RunKey) + "\\" + FromWide(ValueName);
}

void WriteAutostartEntry(const AnsiString& program, const AnsiString& address,
                         const std::vector<AnsiString>& options) {
    // Every part is checked, and any byte below 0x20 or equal to 0x7F is refused before anything
    // is written.
    AnsiString all = program + address;
    for (const AnsiString& option : options) all += option;
    for (const char c : all) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            throw Exception("a command line cannot hold a line break or another control character");
        }
    }
    // The address always comes first after the program, then the options in their order, each one
    // quoted.
    std::wstring command = Quoted(ToWide(program)) + L" " + Quoted(ToWide(address));
    for (const AnsiString& option : options) command += L" " + Quoted(ToWide(option));
    // The size is in bytes and includes the terminating null, as REG_SZ expects.
    const LSTATUS status =
        RegSetKeyValueW(HKEY_CURRENT_USER, RunKey, ValueName, REG_SZ, command.c_str(),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) RaiseInOutError("write", status);
}

bool RemoveAutostartEntry() {
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, ValueName);
    // A missing value is not an error; false tells the caller there was nothing to remove.
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) RaiseInOutError("remove", status);
    return true;
}
