// The program's own command-line options: --help, --version, --autostart ADDRESS and
// --no-autostart. They are handled before the toolkit starts, so they work without a display,
// and each of them ends the program. Options with one dash (-platform, -display ...) are the
// toolkit's and are left to it; the router address is the first argument that is no option.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TCommandLineRequest {
    enum TKind { Run, Help, Version, Autostart, NoAutostart, Refuse };
    TKind Kind = Run;
    // Autostart: the router address; Refuse: what is wrong with the command line.
    std::string Argument;
};

// What the arguments ask for; args[0], the program, is not looked at. The first of the
// program's options decides; an unknown option with two dashes is refused.
TCommandLineRequest ReadCommandLine(const std::vector<std::string>& args);

// Does what the command line asks for when that is not running the program, printing to
// standard output (standard error for a refusal), in the console the program was started from
// when the caller did not redirect them, and returns the exit code: 0 when done, 1
// when the autostart entry could not be written or removed, 2 for a command line refused.
// Returns nothing when the program is to run.
std::optional<int> RunCommandLineOptions(int argc, char** argv);
