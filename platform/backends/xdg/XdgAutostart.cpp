// The autostart entry: its text, written whole or not at all.
#include "platform/services/Autostart.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/backends/xdg/XdgFolders.h"
#include "platform/core/SysUtils.h"

namespace {
[[noreturn]] void RaiseInOutError(const AnsiString& action, const AnsiString& file, int error) {
    throw EInOutError("cannot " + action + " " + file + ": " + std::strerror(error), error);
}

// The length of the UTF-8 sequence that `lead` begins, 0 for a byte no sequence begins with.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void RequireEntryText(const AnsiString& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7F) {
            throw Exception(
                "a desktop entry cannot hold a line break or another control character");
        }
        const std::size_t length = SequenceLength(lead);
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (!valid) throw Exception("a desktop entry holds UTF-8 text only");
        i += length;
    }
}

// A string value: the entry's reader turns "\\" back into one backslash.
AnsiString StringValue(const AnsiString& text) {
    AnsiString value;
    for (const char c : text) {
        if (c == '\\') value += '\\';
        value += c;
    }
    return value;
}

// Writes `text` into a new file `name`; returns 0 or the error code.
int WriteNewFile(const AnsiString& name, const AnsiString& text) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 ? 0 : errno;
}
}  // namespace

AnsiString AutostartEntryFile() {
    return XdgConfigHome() + "/autostart/zelmar-status.desktop";
}

AnsiString DesktopExecArgument(const AnsiString& argument) {
    RequireEntryText(argument);
    // Inside double quotes, '"', '`', '$' and '\' take a backslash; '%' is written "%%", since
    // a launcher reads "%" and the next letter as a field code.
    AnsiString quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The reader undoes the escapes of every string value before it splits the command.
    return StringValue(quoted);
}

void WriteAutostartEntry(const AnsiString& program, const AnsiString& address,
                         const std::vector<AnsiString>& options) {
    RequireEntryText(address);
    AnsiString command = DesktopExecArgument(program) + " " + DesktopExecArgument(address);
    for (const AnsiString& option : options) command += " " + DesktopExecArgument(option);
    const AnsiString text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Zelmar Connection Status\n"
        "Comment=Watches the WAN connection of the router at " +
        StringValue(address) +
        "\n"
        "Exec=" +
        command +
        "\n"
        "Icon=zelmar-status\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n";

    const AnsiString file = AutostartEntryFile();
    const AnsiString folder = ExtractFilePath(file);
    if (const int error = MakePrivateFolders(folder)) RaiseInOutError("make", folder, error);
    // Written beside it and renamed over it: the launcher never reads half an entry.
    const AnsiString partial = file + ".new";
    int error = WriteNewFile(partial, text);
    if (!error && std::rename(partial.c_str(), file.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(partial.c_str());
        RaiseInOutError("write", file, error);
    }
}

bool RemoveAutostartEntry() {
    const AnsiString file = AutostartEntryFile();
    if (::unlink(file.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    RaiseInOutError("remove", file, errno);
}
