// The program's own options: what each command line asks for, and the addresses that
// --autostart refuses.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {
// One row of the parameterised test. Its name becomes the test's name through the lambda at the
// end of the instantiation.
struct TCase {
    const char* name;
    std::vector<std::string> args;  // after the program's name
    TCommandLineRequest::TKind kind;
    // For Refuse rows this only has to appear somewhere in the reason. For all other rows Argument
    // must equal it exactly, so "" means no argument is expected.
    std::string argument;  // the address, or a piece of the refusal's reason
};

class ReadCommandLineTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ReadCommandLineTest, AsksForWhatTheOptionsSay) {
    // ReadCommandLine gets the program name as its first element, the way argv arrives.
    std::vector<std::string> args{"zelmar-status"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const TCommandLineRequest request = ReadCommandLine(args);
    EXPECT_EQ(request.Kind, GetParam().kind);
    // Matching a substring ties the test to the quoted option or the key word, not to the full
    // wording of the reason.
    if (GetParam().kind == TCommandLineRequest::Refuse) {
        EXPECT_NE(request.Argument.find(GetParam().argument), std::string::npos)
            << request.Argument;
    } else {
        EXPECT_EQ(request.Argument, GetParam().argument);
    }
}

using K = TCommandLineRequest;
// These rows pin the rules: an address does not stop the options that follow it, toolkit options
// pass only with one dash, and the first of the program's own options decides. Every value of
// --autostart is checked for a leading dash, emptiness and line breaks. --days accepts 1 to 3660,
// once only. Each name must be unique and a valid gtest name.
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
        TCase{"AutostartTab", {"--autostart", "a\tb"}, K::Refuse, "line break"},
        TCase{"Report", {"--report"}, K::Report, ""},
        TCase{"ReportAfterAddress", {"127.0.0.1", "--report", "--days", "30"}, K::Report, ""},
        TCase{"ReportAllOptions",
              {"--report", "--chart=a b.svg", "--router", "127.0.0.1", "--days=1"},
              K::Report,
              ""},
        TCase{"ReportDaysZero", {"--report", "--days", "0"}, K::Refuse, "from 1 to 3660"},
        TCase{"ReportDaysTooMany", {"--report", "--days", "3661"}, K::Refuse, "from 1 to 3660"},
        TCase{"ReportDaysNoNumber", {"--report", "--days", "7d"}, K::Refuse, "'7d'"},
        TCase{"ReportDaysNegative", {"--report", "--days=-1"}, K::Refuse, "'-1'"},
        TCase{"ReportDaysMissing", {"--report", "--days"}, K::Refuse, "needs a value"},
        TCase{"ReportDaysTwice", {"--report", "--days", "1", "--days=2"}, K::Refuse, "twice"},
        TCase{"ReportRouterDash", {"--report", "--router", "--days"}, K::Refuse, "dash"},
        TCase{"ReportChartEmpty", {"--report", "--chart="}, K::Refuse, "file name"},
        TCase{"ReportStrayAddress", {"--report", "127.0.0.1"}, K::Refuse, "'127.0.0.1'"},
        TCase{"ReportThenHelp", {"--report", "--help"}, K::Refuse, "'--help'"},
        TCase{"DaysWithoutReport", {"--days", "3"}, K::Refuse, "'--days'"}),
    [](const auto& info) { return std::string(info.param.name); });

// --chart and --days are given with "=", and --router as a separate argument whose value holds a
// space. Without --days, Days is 7.
TEST(ReadCommandLine, TakesTheReportsOptions) {
    const TCommandLineRequest request = ReadCommandLine(
        {"zelmar-status", "--report", "--chart=a b.svg", "--router", "my router", "--days=31"});
    ASSERT_EQ(request.Kind, TCommandLineRequest::Report);
    EXPECT_EQ(request.ReportOptions.Days, 31);
    EXPECT_EQ(request.ReportOptions.Router, "my router");
    EXPECT_EQ(request.ReportOptions.Chart, "a b.svg");
    EXPECT_EQ(ReadCommandLine({"zelmar-status", "--report"}).ReportOptions.Days, 7);
}

// --notify goes with a running program and into an autostart entry, before or after the rest.
TEST(ReadCommandLine, TakesNotifyWithARunOrAnAutostart) {
    const struct {
        std::vector<std::string> args;
        TCommandLineRequest::TKind kind;
        bool notify;
    } cases[] = {
        {{"127.0.0.1"}, K::Run, false},
        {{"--notify", "127.0.0.1"}, K::Run, true},
        {{"127.0.0.1", "--notify", "-platform", "offscreen"}, K::Run, true},
        {{"--autostart", "127.0.0.1", "--notify"}, K::Autostart, true},
        {{"--notify", "--autostart=127.0.0.1"}, K::Autostart, true},
        {{"--notify", "--report"}, K::Refuse, false},
        {{"--notify", "--no-autostart"}, K::Refuse, false},
        {{"--report", "--notify"}, K::Refuse, false},
        {{"--autostart", "--notify"}, K::Refuse, false},
        {{"--notify", "--help"}, K::Help, false},
    };
    // Each row is run through ReadCommandLine the same way the parameterised test runs its cases.
    for (const auto& c : cases) {
        std::vector<std::string> args{"zelmar-status"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCommandLineRequest request = ReadCommandLine(args);
        // The message shows the first argument after the program name, and the reason when the
        // request is refused.
        EXPECT_EQ(request.Kind, c.kind) << args[1] << " " << request.Argument;
        // Notify must stay false whenever the result is Help or Refuse, even when --notify was
        // given.
        EXPECT_EQ(request.Notify, c.notify) << args[1];
        // Only Autostart rows check Argument. In those rows --notify must not be taken as the
        // address.
        if (c.kind == K::Autostart) {
            EXPECT_EQ(request.Argument, "127.0.0.1");
        }
    }
}

// "none" is no number, so the request is a refusal, and RunCommandLineOptions must answer it with
// exit code 2.
TEST(RunCommandLineOptions, RefusesAReportItCannotMake) {
    EXPECT_EQ(
        RunCommandLineOptions(ReadCommandLine({"zelmar-status", "--report", "--days", "none"})), 2);
}
}  // namespace
