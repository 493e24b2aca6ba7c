// The program's own command-line options: --help, --version, --autostart ADDRESS,
// --no-autostart and --report [--days N] [--router ADDRESS] [--chart FILE.svg]. They are handled
// before the toolkit starts, so they work without a display, and each of them ends the program.
// --notify is the one that goes with a running program (or with --autostart, into the entry).
// Options with one dash (-platform, -display ...) are the toolkit's and are left to it; the router
// address is the first argument that is no option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/history/Report.h"

struct TCommandLineRequest {
    enum TKind { Run, Help, Version, Autostart, NoAutostart, Report, Refuse };
    TKind Kind = Run;
    // Autostart: the router address; Refuse: what is wrong with the command line.
    std::string Argument;
    TReportOptions ReportOptions;
    // Run, Autostart: tell of a lost and a returned WAN connection (--notify).
    bool Notify = false;
};

inline constexpr const char* NotifyOption = "--notify";

// What the arguments ask for; args[0], the program, is not looked at. The first of the
// program's options decides; an unknown option with two dashes is refused. --report takes the
// rest of the command line: its own options, each at most once, and nothing else.
TCommandLineRequest ReadCommandLine(const std::vector<std::string>& args);

// Does what the command line asks for when that is not running the program, printing to
// standard output (standard error for a refusal), in the console the program was started from
// when the caller did not redirect them, and returns the exit code: 0 when done, 1
// when the autostart entry could not be written or removed, or the report's journal and log
// could not be read or its chart not written, 2 for a command line refused.
// Returns nothing when the program is to run.
std::optional<int> RunCommandLineOptions(const TCommandLineRequest& request);
