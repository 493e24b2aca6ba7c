// The console of the process that started the program. A command prompt returns to its prompt
// as soon as it has started a program of the desktop's kind, so what the program prints there
// comes after the prompt.
#include "platform/services/Console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <memory>

namespace {
// Whether the C runtime's stream has a handle that leads somewhere.
bool Leads(std::FILE* stream) {
    const int descriptor = _fileno(stream);
    if (descriptor < 0) return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

struct TCloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

// A stream of its own onto the console the process is attached to, made once. The runtime's
// standard streams cannot be pointed at it: with no handle at the start, they have no
// descriptor to reopen.
std::FILE* ConsoleStream() {
    static const std::unique_ptr<std::FILE, TCloseStream> stream([]() -> std::FILE* {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE) return nullptr;
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_TEXT);
        if (descriptor < 0) {
            CloseHandle(console);
            return nullptr;
        }
        std::FILE* opened = _fdopen(descriptor, "w");
        if (!opened) {
            _close(descriptor);
            return nullptr;
        }
        std::setvbuf(opened, nullptr, _IONBF, 0);
        return opened;
    }());
    return stream.get();
}
}  // namespace

TConsoleStreams StartingConsole() {
    const bool output = Leads(stdout);
    const bool error = Leads(stderr);
    if (output && error) return {stdout, stderr};
    // Windows attaches a program of the desktop's kind to no console; Wine attaches one started
    // from a console to that console, and AttachConsole then answers that it is attached.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
        return {stdout, stderr};
    }
    std::FILE* const console = ConsoleStream();
    if (!console) return {stdout, stderr};
    return {output ? stdout : console, error ? stderr : console};
}

bool HasStandardError() {
    return Leads(stderr);
}
