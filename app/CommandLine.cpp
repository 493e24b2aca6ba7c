// The program's own command-line options.
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>

#include "BuildConfig.h"
#include "platform/core/SysUtils.h"
#include "platform/services/Autostart.h"
#include "platform/services/Console.h"
#include "platform/services/LogFolder.h"

namespace {
// Printed both at the head of --help and after every refusal, so these three lines are the whole
// synopsis that a refused user sees.
const char* const Usage =
    "Usage: zelmar-status [--notify] [ROUTER-ADDRESS]\n"
    "       zelmar-status --autostart ADDRESS [--notify] | --no-autostart | --help | --version\n"
    "       zelmar-status --report [--days N] [--router ADDRESS] [--chart FILE.svg]\n";

// The most days a report covers: ten years.
constexpr int mostDays = 3660;

// Why `address` cannot be a router address, or nothing when it can be one.
std::string WhyNoRouterAddress(const std::string& address) {
    // An empty address is refused. So is one that begins with a dash, so that an option given
    // where an address belongs, as in "--autostart --notify", is not taken as a router address.
    if (address.empty()) return "an empty router address";
    if (address.front() == '-')
        return "'" + address + "' is no router address: it begins with a dash";
    for (const char c : address) {
        // The cast matters: where char is signed, bytes from 0x80 up would be negative and fall
        // below 0x20. As unsigned they pass, so a non-ASCII address is not refused here.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return "a router address holds no line break or other control character";
        }
    }
    // An empty reason means the address is accepted; every caller tests the result with empty().
    return {};
}

TCommandLineRequest Refusal(std::string why) {
    // The reason travels in Argument; RunCommandLineOptions prints it after "zelmar-status: " and
    // returns exit code 2.
    return {TCommandLineRequest::Refuse, std::move(why), {}};
}

TCommandLineRequest AutostartFor(const std::string& address) {
    std::string why = WhyNoRouterAddress(address);
    // The prefix names the option, e.g. "--autostart: an empty router address".
    if (!why.empty()) return Refusal("--autostart: " + why);
    return {TCommandLineRequest::Autostart, address, {}};
}

// The options after --report, from args[first] on.
TCommandLineRequest ReportFor(const std::vector<std::string>& args, std::size_t first) {
    TCommandLineRequest request{TCommandLineRequest::Report, {}, {}};
    TReportOptions& options = request.ReportOptions;
    // One flag per option, so that a second --days, --router or --chart is refused rather than
    // silently overriding the first.
    bool days = false, router = false, chart = false;
    for (std::size_t i = first; i < args.size(); ++i) {
        std::string name = args[i], value;
        const std::size_t equals = name.find('=');
        bool hasValue = false;
        // Only an argument that begins with "--" is split at its first '='. "--days=30" gives name
        // "--days" and value "30". "x=y" keeps its whole text as the name and is refused below as
        // unknown.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
            hasValue = true;
        }
        bool* seen = name == "--days"     ? &days
                     : name == "--router" ? &router
                     : name == "--chart"  ? &chart
                                          : nullptr;
        if (!seen)
            return Refusal("--report takes --days, --router and --chart, not '" + args[i] + "'");
        // The two spellings count as one option: "--days 3 --days=4" is refused as given twice.
        if (*seen) return Refusal("--report: " + name + " is given twice");
        *seen = true;
        if (!hasValue) {
            if (i + 1 == args.size()) return Refusal(name + " needs a value");
            // The separate form takes the next argument whatever it is. "--chart --days" makes
            // "--days" the chart file name, while "--router --days" is refused by the dash check.
            value = args[++i];
        }
        if (name == "--days") {
            // At most four digits, so std::stoi can neither throw nor overflow. "0042" gives 42.
            // "", "7d" and "12345" give 0 or are cut off and are refused. "9999" passes the digit
            // test but is above mostDays.
            const bool digits = !value.empty() && value.size() <= 4 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            const int n = digits ? std::stoi(value) : 0;
            if (n < 1 || n > mostDays)
                return Refusal("--days: '" + value + "' is no number of days from 1 to " +
                               std::to_string(mostDays));
            options.Days = n;
        } else if (name == "--router") {
            const std::string why = WhyNoRouterAddress(value);
            if (!why.empty()) return Refusal("--router: " + why);
            options.Router = value;
        } else {
            // An empty chart name can only come from "--chart=" or an empty argument after
            // --chart.
            if (value.empty()) return Refusal("--chart needs a file name");
            options.Chart = value;
        }
    }
    // "--report" with nothing after it keeps the defaults that TReportOptions holds.
    return request;
}

void PrintHelp(std::FILE* out) {
    // The format's four %s are filled in order: the usage text, the autostart entry's path, the
    // journal's file name and the log folder, which is printed directly before "logfile.txt".
    std::fprintf(
        out,
        "%s"
        "Watches the WAN connection of the home router at ROUTER-ADDRESS (as you would type it\n"
        "into a browser) from the desktop's notification area; without an address it asks for\n"
        "one. A second start for the router of a running zelmar-status (or with no address)\n"
        "shows that program's status window instead.\n"
        "\n"
        "  --notify             tell by a desktop notification when the WAN connection is\n"
        "                       lost (disconnected, or the router's state unknown) and when\n"
        "                       it is back, once the change has held for three polls\n"
        "  --autostart ADDRESS  start at login, watching ADDRESS (with --notify: notifying);\n"
        "                       writes the autostart entry %s\n"
        "  --no-autostart       no longer start at login; removes that entry\n"
        "  --report             print the connection's history per router and per local day,\n"
        "                       from the journal (%s) and, before it began,\n"
        "                       the log; needs no display\n"
        "    --days N           the last N days, today among them (7 unless told)\n"
        "    --router ADDRESS   only this router\n"
        "    --chart FILE.svg   also draw the days as an SVG picture into FILE.svg\n"
        "  --help               print this help and exit\n"
        "  --version            print the version and exit\n"
        "\n"
        "Options with one dash, such as -platform NAME or -display DISPLAY, go to the toolkit\n"
        "(Qt).\n"
        "\n"
        "Every connection period that ends adds a line to the log:\n"
        "  %slogfile.txt\n"
        "\n"
        "In the report, an outage is watched time that is not connected; one that was both\n"
        "disconnected and unknown names both, the longer first. A drop is a change from\n"
        "connected to either. Days with the log's periods only are marked: those count as\n"
        "connected and the rest of such a day as not known. Lines of the journal that cannot\n"
        "be read (cut, of a newer version, not text) are skipped and counted.\n"
        "Exit status: 0 done, 1 the autostart entry could not be changed, or the report's\n"
        "journal and log could not be read or its chart not written, 2 a command line refused.\n",
        Usage, AutostartEntryFile().c_str(), JournalFileName, LogFolder().c_str());
}

int WriteAutostart(const TConsoleStreams& console, const std::string& address, bool notify) {
    try {
        // ParamStr(0) is written into the entry as the program to start. With notify, NotifyOption
        // follows the address as an extra argument. Any Exception becomes a message on standard
        // error and exit code 1.
        WriteAutostartEntry(
            ParamStr(0), address,
            notify ? std::vector<AnsiString>{NotifyOption} : std::vector<AnsiString>{});
    } catch (const Exception& e) {
        std::fprintf(console.Error, "zelmar-status: %s\n", e.what());
        return 1;
    }
    std::fprintf(console.Output, "zelmar-status: will start at login, watching %s (wrote %s)\n",
                 address.c_str(), AutostartEntryFile().c_str());
    return 0;
}

int RemoveAutostart(const TConsoleStreams& console) {
    bool removed = false;
    try {
        // An entry that is already absent is no failure: both outcomes return 0, and only the
        // message differs.
        removed = RemoveAutostartEntry();
    } catch (const Exception& e) {
        std::fprintf(console.Error, "zelmar-status: %s\n", e.what());
        return 1;
    }
    if (removed) {
        std::fprintf(console.Output, "zelmar-status: will no longer start at login (removed %s)\n",
                     AutostartEntryFile().c_str());
    } else {
        std::fprintf(console.Output, "zelmar-status: does not start at login; there is no %s\n",
                     AutostartEntryFile().c_str());
    }
    return 0;
}
int PrintReport(const TConsoleStreams& console, const TReportOptions& options) {
    const TReportResult result = MakeReport(options, LogFolder());
    // The report's text is printed even when there are errors. Output is flushed before the errors
    // are written, so that on a shared console the report comes before them.
    std::fputs(result.Output.c_str(), console.Output);
    std::fflush(console.Output);
    // Each reason on a line of its own, named as the program's.
    for (std::size_t at = 0; at < result.Errors.size();) {
        // Errors is split at '\n', each piece getting the program's prefix. For "a\nb" two lines
        // are printed. A trailing '\n' moves `at` to the end and ends the loop without an empty
        // line. An empty Errors prints nothing.
        const std::size_t end = result.Errors.find('\n', at);
        const std::string line = result.Errors.substr(at, end - at);
        std::fprintf(console.Error, "zelmar-status: %s\n", line.c_str());
        at = end == std::string::npos ? result.Errors.size() : end + 1;
    }
    return result.ExitCode;
}

// The request of the first of the program's options, --notify left out.
TCommandLineRequest FirstRequest(const std::vector<std::string>& args) {
    // Starts at 1 because args[0] is the program. Only the first argument beginning with "--" that
    // is not --notify decides, and it returns at once.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A toolkit option's value, such as the NAME after -platform, is skipped in the same way.
        if (arg.rfind("--", 0) != 0) continue;  // an address, or the toolkit's option
        // --notify is skipped wherever it stands; ReadCommandLine looks for it over the whole line
        // on its own.
        if (arg == NotifyOption) continue;
        if (arg == "--help") return {TCommandLineRequest::Help, {}, {}};
        if (arg == "--version") return {TCommandLineRequest::Version, {}, {}};
        if (arg == "--no-autostart") return {TCommandLineRequest::NoAutostart, {}, {}};
        if (arg == "--autostart") {
            if (i + 1 == args.size()) return Refusal("--autostart needs a router address");
            // The address is the next argument, checked by AutostartFor. Nothing after it is
            // looked at, so "--autostart R --help" asks for autostart.
            return AutostartFor(args[i + 1]);
        }
        // 12 is the length of "--autostart=".
        if (arg.rfind("--autostart=", 0) == 0) return AutostartFor(arg.substr(12));
        // Everything after --report goes to ReportFor. A --notify there is refused as an unknown
        // report option, and one before it is refused by ReadCommandLine.
        if (arg == "--report") return ReportFor(args, i + 1);
        return Refusal("unknown option '" + arg + "'");
    }
    // A default request, Kind Run: the command line holds none of the program's own options.
    return {};
}
}  // namespace

TCommandLineRequest ReadCommandLine(const std::vector<std::string>& args) {
    // The size test keeps begin() + 1 from passing the end of an empty vector.
    const bool notify =
        args.size() > 1 && std::find(args.begin() + 1, args.end(), NotifyOption) != args.end();
    TCommandLineRequest request = FirstRequest(args);
    // Notify is kept for Run and Autostart, and refused with NoAutostart and Report. It is ignored
    // for Help and Version, and a Refuse keeps its own reason.
    switch (request.Kind) {
        case TCommandLineRequest::Run:
        case TCommandLineRequest::Autostart:
            request.Notify = notify;
            return request;
        case TCommandLineRequest::NoAutostart:
        case TCommandLineRequest::Report:
            if (notify) return Refusal("--notify goes with a router to watch, or with --autostart");
            return request;
        default:
            return request;
    }
}

std::optional<int> RunCommandLineOptions(const TCommandLineRequest& request) {
    // Run returns here before StartingConsole is called, so a running program never joins the
    // console.
    if (request.Kind == TCommandLineRequest::Run) return std::nullopt;
    // Only a command line that prints joins the starter's console: a program that runs on would
    // be ended with the console's window.
    const TConsoleStreams console = StartingConsole();
    switch (request.Kind) {
        case TCommandLineRequest::Help:
            PrintHelp(console.Output);
            return 0;
        case TCommandLineRequest::Version:
            std::fprintf(console.Output, "zelmar-status %s\n", ZelmarVersion);
            return 0;
        case TCommandLineRequest::Autostart:
            return WriteAutostart(console, request.Argument, request.Notify);
        case TCommandLineRequest::NoAutostart:
            return RemoveAutostart(console);
        case TCommandLineRequest::Report:
            return PrintReport(console, request.ReportOptions);
        case TCommandLineRequest::Run:
        case TCommandLineRequest::Refuse:
            break;
    }
    // Only Refuse gets here, with Argument holding the reason, since Run returned before the
    // switch.
    std::fprintf(console.Error, "zelmar-status: %s\n%sTry 'zelmar-status --help' for more.\n",
                 request.Argument.c_str(), Usage);
    return 2;
}
