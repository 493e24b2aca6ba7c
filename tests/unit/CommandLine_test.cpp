// The program's own options: what each command line asks for, and the addresses that
// --autostart refuses.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {
struct TCase {
    const char* name;
    std::vector<std::string> args;  // after the program's name
    TCommandLineRequest::TKind kind;
    std::string argument;  // the address, or a piece of the refusal's reason
};

class ReadCommandLineTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ReadCommandLineTest, AsksForWhatTheOptionsSay) {
    std::vector<std::string> args{"zelmar-status"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const TCommandLineRequest request = ReadCommandLine(args);
    EXPECT_EQ(request.Kind, GetParam().kind);
    if (GetParam().kind == TCommandLineRequest::Refuse) {
        EXPECT_NE(request.Argument.find(GetParam().argument), std::string::npos)
            << request.Argument;
    } else {
        EXPECT_EQ(request.Argument, GetParam().argument);
    }
}

using K = TCommandLineRequest;
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCommandLineTest,
    ::testing::Values(
        // The program runs: an address, the toolkit's options with one dash, or nothing.
        TCase{"Nothing", {}, K::Run, ""}, TCase{"Address", {"127.0.0.1"}, K::Run, ""},
        TCase{"ToolkitOptions",
              {"-platform", "offscreen", "-display", ":3", "127.0.0.1"},
              K::Run,
              ""},
        TCase{"Help", {"--help"}, K::Help, ""},
        TCase{"VersionAfterAddress", {"127.0.0.1", "--version"}, K::Version, ""},
        // The first of the program's options decides.
        TCase{"FirstOfTwo", {"--version", "--help"}, K::Version, ""},
        TCase{"HelpBeforeUnknown", {"--help", "--no-such-option"}, K::Help, ""},
        TCase{"Unknown", {"--no-such-option", "--help"}, K::Refuse, "'--no-such-option'"},
        TCase{"HelpWithValue", {"--help=yes"}, K::Refuse, "'--help=yes'"},
        TCase{"ToolkitOptionWithTwoDashes", {"--platform", "offscreen"}, K::Refuse, "'--platform'"},
        TCase{"NoAutostart", {"--no-autostart"}, K::NoAutostart, ""},
        // Whatever else an address holds goes into the entry as it is, one argument.
        TCase{"AutostartOddAddress",
              {"--autostart", "my router; rm -rf ~ $HOME %u \"\\"},
              K::Autostart,
              "my router; rm -rf ~ $HOME %u \"\\"},
        TCase{"AutostartWithEquals", {"--autostart=127.0.0.1"}, K::Autostart, "127.0.0.1"},
        TCase{"AutostartOption", {"--autostart", "--help"}, K::Refuse, "dash"},
        TCase{"AutostartToolkitOption", {"--autostart", "-platform"}, K::Refuse, "dash"},
        TCase{"AutostartEqualsDash", {"--autostart=-x"}, K::Refuse, "dash"},
        TCase{"AutostartMissing", {"--autostart"}, K::Refuse, "needs"},
        TCase{"AutostartEmpty", {"--autostart", ""}, K::Refuse, "empty"},
        TCase{"AutostartLineFeed", {"--autostart", "127.0.0.1\n--help"}, K::Refuse, "line break"},
        TCase{"AutostartReturn", {"--autostart", "a\rb"}, K::Refuse, "line break"},
        TCase{"AutostartTab", {"--autostart", "a\tb"}, K::Refuse, "line break"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
