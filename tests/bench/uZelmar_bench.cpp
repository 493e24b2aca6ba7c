// The cost of reading a fetched status page: line breaks, tags and the 18 values, on a page of
// the usual size and on a very large one, whose cost per byte must stay the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/uZelmar.h"

namespace {
const std::string kHead =
    "<html><head><title>System Information</title>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
    "<style>td { font-family: Arial; font-size: 9pt; } th { background: #336699; }</style>\n"
    "</head><body bgcolor=\"#FFFFFF\">\n";

const std::string kStatus =
    "<table border=0 cellpadding=2 width=\"100%\">\n"
    "<tr><td class=l>Hardware Version</td><td>1.02</td></tr>\n"
    "<tr><td class=l>Software Version</td><td>2.10.004 (Jun 12 2006)</td></tr>\n"
    "<tr><td class=l>System Up Time</td><td>2 days 03:04:05</td></tr>\n"
    "</table><table border=0 cellpadding=2 width=\"100%\">\n"
    "<tr><th colspan=2>LAN Status</th></tr>\n"
    "<tr><td>MAC Address</td><td>00:0E:2E:11:22:33</td></tr>\n"
    "<tr><td>IP Address</td><td>192.168.0.1</td></tr>\n"
    "<tr><td>Subnet Mask</td><td>255.255.255.0</td></tr>\n"
    "<tr><td>DHCP</td><td>Enabled</td></tr>\n"
    "<tr><td>DHCP Start Address</td><td>192.168.0.100</td></tr>\n"
    "<tr><td>DHCP End Address</td><td>192.168.0.199</td></tr>\n"
    "</table><table border=0 cellpadding=2 width=\"100%\">\n"
    "<tr><th colspan=2>WAN Status</th></tr>\n"
    "<tr><td>MAC Address</td><td>00:0E:2E:11:22:34</td></tr>\n"
    "<tr><td>IP Address</td><td>84.57.12.201</td></tr>\n"
    "<tr><td>Subnet Mask</td><td>255.255.248.0</td></tr>\n"
    "<tr><td>Gateway</td><td>84.57.8.1</td></tr>\n"
    "<tr><td>DNS Server 1</td><td>195.50.140.178</td></tr>\n"
    "<tr><td>DNS Server 2</td><td>195.50.140.114</td></tr>\n"
    "<tr><td>DHCP Server</td><td>84.57.8.1</td></tr>\n"
    "<tr><td>DHCP Time Leased</td><td>1 day 00:00:00</td></tr>\n"
    "<tr><td>DHCP Time Remaining</td><td>0 days 13:27:41</td></tr>\n"
    "</table>\n";

const std::string kTail = "</body></html>\n";

// A page of about `size` bytes: the status tables behind a table of port counters, so that
// every look-up runs through most of the page.
std::string Page(std::size_t size) {
    std::string counters = "<table border=0>\n";
    for (int port = 0; kHead.size() + counters.size() + kStatus.size() + kTail.size() < size;
         ++port) {
        counters += "<tr><td>Port " + std::to_string(port % 4 + 1) + " Packets Sent</td><td>" +
                    std::to_string(1000003 * port % 9999991) + "</td></tr>\n";
    }
    counters += "</table>\n";
    return kHead + counters + kStatus + kTail;
}

void BM_ParseRouterStatus(benchmark::State& state) {
    const std::string page = Page(static_cast<std::size_t>(state.range(0)));
    TZelmarStatus status;
    if (!ParseRouterStatus(page, status) || status.WanDhcpTimeRemaining != "0 days 13:27:41") {
        // Fail the run, not just this benchmark: a page that does not parse measures nothing.
        std::fprintf(stderr, "the benchmark page did not parse\n");
        std::abort();
    }
    for (auto _ : state) {
        TZelmarStatus fresh;
        benchmark::DoNotOptimize(ParseRouterStatus(page, fresh));
        benchmark::DoNotOptimize(fresh);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    state.counters["page_bytes"] = static_cast<double>(page.size());
    state.counters["time_per_byte"] = benchmark::Counter(
        static_cast<double>(page.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseRouterStatus)->Arg(5 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
