// The command line and Trunc.
#include "platform/core/System.h"

#include <cmath>
#include <vector>

#include "platform/core/OsFiles.h"
#include "platform/core/SysUtils.h"

namespace {
// A function-local static, so the list exists on first use whatever order the program's statics
// are made in; SetCommandLine fills it and every reader below goes through here.
std::vector<AnsiString>& Arguments() {
    static std::vector<AnsiString> arguments;
    return arguments;
}

AnsiString RunningProgramFile() {
    AnsiString file = backend::RunningProgramFile();
    // When the backend cannot name the file, the first argument made full against the current
    // folder is used; with no arguments at all the result is empty.
    if (file.empty() && !Arguments().empty()) file = ExpandFileName(Arguments().front());
    return file;
}
}  // namespace

void SetCommandLine(int argc, char** argv) {
    Arguments().assign(argv, argv + argc);
}

int ParamCount() {
    // argv[0] is the program's name, so it is not counted; before SetCommandLine the list is empty
    // and the count is 0, not -1.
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
    // The negated test also refuses NaN, for which every comparison is false; 2^63 itself fails,
    // while -2^63 fits exactly.
    if (!(whole < limit && whole >= -limit)) throw EInvalidOp("Invalid floating point operation");
    return static_cast<Int64>(whole);
}
