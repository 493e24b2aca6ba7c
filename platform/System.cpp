// The command line and Trunc.
#include "platform/System.h"

#include <unistd.h>

#include <cmath>
#include <vector>

#include "platform/SysUtils.h"

namespace {
std::vector<AnsiString>& Arguments() {
    static std::vector<AnsiString> arguments;
    return arguments;
}

// The link in /proc names the program's file even after a start through a relative path
// from a folder the program has since left.
AnsiString RunningProgramFile() {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n > 0 && static_cast<std::size_t>(n) < path.size()) {
        path.resize(static_cast<std::size_t>(n));
        return path;
    }
    return Arguments().empty() ? AnsiString() : ExpandFileName(Arguments().front());
}
}  // namespace

void SetCommandLine(int argc, char** argv) {
    Arguments().assign(argv, argv + argc);
}

int ParamCount() {
    return Arguments().empty() ? 0 : static_cast<int>(Arguments().size()) - 1;
}

AnsiString ParamStr(int i) {
    if (i == 0) return RunningProgramFile();
    if (i < 0 || i > ParamCount()) return {};
    return Arguments()[static_cast<std::size_t>(i)];
}

Int64 Trunc(double value) {
    // 2^63: the first value past the range of Int64 on either side (after cutting).
    constexpr double limit = 9223372036854775808.0;
    const double whole = std::trunc(value);
    if (!(whole < limit && whole >= -limit)) throw EInvalidOp("Invalid floating point operation");
    return static_cast<Int64>(whole);
}
