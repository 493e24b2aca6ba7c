// Files over Win32 handles, named in Windows-1252 and opened by the wide functions.
#include "platform/core/OsFiles.h"

#include <windows.h>

#include <algorithm>

#include "platform/os/win32/Win32Text.h"

namespace backend {
namespace {
HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The byte that stands for the whole file's lock: far beyond any end the log reaches, so that no
// write and no take-back ever meets it. A lock over the written range itself would also refuse
// the reads of an editor that shows the log, and Windows checks such a range on every write.
OVERLAPPED LockedByte() {
    OVERLAPPED at{};
    at.OffsetHigh = 0x40000000;
    return at;
}

// The answer of a wide function that fills a buffer: the text, or the size it needs.
template <typename Fill>
std::wstring Filled(Fill fill) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = fill(text.data(), static_cast<DWORD>(text.size()));
        if (n == 0) return {};
        if (n < text.size()) {
            text.resize(n);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// A name the code page cannot hold is given by its short (8.3) form, which it can, when the
// volume keeps one; otherwise the program's folder could not be named at all.
AnsiString NameOf(const std::wstring& name) {
    if (FitsWindows1252(name)) return FromWide(name);
    const std::wstring shortName = Filled(
        [&](wchar_t* buffer, DWORD size) { return GetShortPathNameW(name.c_str(), buffer, size); });
    return FromWide(shortName.empty() ? name : shortName);
}
}  // namespace

AnsiString FullFileName(const AnsiString& name) {
    // GetFullPathName works by the letters too: drive-relative names, "\\server\share" and
    // either slash, as Windows itself reads them.
    const std::wstring wide = ToWide(name);
    const std::wstring full = Filled([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
    });
    return full.empty() ? name : NameOf(full);
}

AnsiString RunningProgramFile() {
    // GetModuleFileName answers the size of the buffer when the name does not fit, not the
    // size it needs.
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (n == 0) return {};
        if (n < file.size()) {
            file.resize(n);
            return NameOf(file);
        }
        file.resize(file.size() * 2);
    }
}

unsigned long CurrentProcessId() {
    return GetCurrentProcessId();
}

TAppendFile::~TAppendFile() {
    if (IsOpen()) CloseHandle(HandleOf(handle_));
}

int TAppendFile::Open(const AnsiString& name, bool create) {
    if (IsOpen()) {
        CloseHandle(HandleOf(handle_));
        handle_ = -1;
    }
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end, even one racing
    // another program's. Reading is asked for only because LockFileEx wants a handle that may
    // read or write; nothing is read. CREATE_NEW: an append that failed on an existing file must
    // not be followed by emptying it.
    const HANDLE file =
        CreateFileW(ToWide(name).c_str(), FILE_APPEND_DATA | GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    create ? CREATE_NEW : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return 0;
}

int TAppendFile::TryLock() {
    if (!IsOpen()) return ERROR_INVALID_HANDLE;
    OVERLAPPED at = LockedByte();
    if (LockFileEx(HandleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at))
        return 0;
    return static_cast<int>(GetLastError());
}

void TAppendFile::Unlock() {
    if (!IsOpen()) return;
    OVERLAPPED at = LockedByte();
    UnlockFileEx(HandleOf(handle_), 0, 1, 0, &at);
}

int TAppendFile::WriteAll(const char* data, std::size_t size) {
    const HANDLE file = HandleOf(handle_);
    LARGE_INTEGER before{};
    if (!GetFileSizeEx(file, &before)) return static_cast<int>(GetLastError());
    std::size_t done = 0;
    while (done < size) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        const BOOL ok = WriteFile(file, data + done, chunk, &written, nullptr);
        if (!ok || written == 0) {
            // A write that takes nothing would be retried for ever.
            const int error = ok ? ERROR_WRITE_FAULT : static_cast<int>(GetLastError());
            if (done + written > 0) {
                // The part that got in is taken back, so that a retry leaves one whole line. An
                // append-only handle may not cut the file: a second one, for writing, does.
                const HANDLE cutter = ReOpenFile(
                    file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
                if (cutter == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
                FILE_END_OF_FILE_INFO end{};
                end.EndOfFile = before;
                const BOOL cut =
                    SetFileInformationByHandle(cutter, FileEndOfFileInfo, &end, sizeof end);
                const int cutError = cut ? 0 : static_cast<int>(GetLastError());
                CloseHandle(cutter);
                if (cutError) return cutError;
            }
            return error;
        }
        done += written;
    }
    return 0;
}

int TAppendFile::Size(std::int64_t& size) {
    LARGE_INTEGER now{};
    if (!GetFileSizeEx(HandleOf(handle_), &now)) return static_cast<int>(GetLastError());
    size = static_cast<std::int64_t>(now.QuadPart);
    return 0;
}

int TAppendFile::Close() {
    if (!IsOpen()) return ERROR_INVALID_HANDLE;
    const HANDLE file = HandleOf(handle_);
    handle_ = -1;
    // The handle is gone whatever CloseHandle answers, so it is never closed twice.
    return CloseHandle(file) ? 0 : static_cast<int>(GetLastError());
}

TReadFile::~TReadFile() {
    if (handle_ != -1) CloseHandle(HandleOf(handle_));
}

int TReadFile::Open(const AnsiString& name) {
    if (handle_ != -1) CloseHandle(HandleOf(handle_));
    handle_ = -1;
    // Shared for writing and deleting: a program that watches keeps appending while it is read.
    const HANDLE file = CreateFileW(ToWide(name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return 0;
}

int TReadFile::Read(char* data, std::size_t size, std::size_t& got) {
    got = 0;
    if (handle_ == -1) return ERROR_INVALID_HANDLE;
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(HandleOf(handle_), data, chunk, &n, nullptr))
        return static_cast<int>(GetLastError());
    got = n;
    return 0;
}

bool IsMissingFileError(int error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

int WriteWholeFile(const AnsiString& name, const std::string& data) {
    const HANDLE file = CreateFileW(ToWide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
    std::size_t done = 0;
    while (done < data.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
        if (!WriteFile(file, data.data() + done, chunk, &written, nullptr) || written == 0) {
            const int error = static_cast<int>(GetLastError());
            CloseHandle(file);
            return error ? error : ERROR_WRITE_FAULT;
        }
        done += written;
    }
    return CloseHandle(file) ? 0 : static_cast<int>(GetLastError());
}

AnsiString ErrorText(int error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text, n);
    LocalFree(text);
    // The system's messages end with a line break.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(error) : FromWide(message);
}

}  // namespace backend
