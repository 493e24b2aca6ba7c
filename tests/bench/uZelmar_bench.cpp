// The cost of reading a fetched status page: line breaks, tags and the 18 values, on a page of
// the usual size and on a very large one, whose cost per byte must stay the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/uZelmar.h"
#include "tests/support/StatusPage.h"

namespace {
// A page of about `size` bytes: the status tables behind a table of port counters, so that
// every look-up runs through most of the page.
std::string Page(std::size_t size) {
    const std::size_t frame = StatusPage().size() + std::string("</table>\n").size();
    std::string counters = "<table border=0>\n";
    for (int port = 0; frame + counters.size() < size; ++port) {
        counters += "<tr><td>Port " + std::to_string(port % 4 + 1) + " Packets Sent</td><td>" +
                    std::to_string(1000003 * port % 9999991) + "</td></tr>\n";
    }
    return StatusPage(counters + "</table>\n");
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
