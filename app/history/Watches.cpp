// The watches merged by a sweep over their edges in time order.
#include "app/history/Watches.h"

#include <algorithm>
#include <numeric>

// Gives each router name a dense index into routers_, edges_ and firstRecord_, which grow together
// and so stay the same length; the index from the last call is kept in lastRouter_ for the next
// line of the same router.
std::uint32_t TWatches::RouterId(std::string_view router) {
    // Journals are long runs of one router's lines.
    if (lastRouter_ != UINT32_MAX && routers_[lastRouter_] == router) return lastRouter_;
    const auto [at, added] =
        routerIds_.try_emplace(std::string(router), static_cast<std::uint32_t>(routers_.size()));
    if (added) {
        routers_.emplace_back(router);
        edges_.emplace_back();
        // INT64_MAX lets the router's first record time win the std::min in Add.
        firstRecord_.push_back(INT64_MAX);
    }
    return lastRouter_ = at->second;
}

// The key is the router name, a zero byte, then the process; a key never seen, or one whose watch
// has ended, gets a new watch that starts and ends at this record's time and line.
std::uint32_t TWatches::WatchOf(std::uint32_t router, std::string_view process, std::int64_t time) {
    key_.assign(routers_[router]);
    key_ += '\0';
    key_.append(process);
    const auto [at, added] = open_.try_emplace(key_, 0);
    if (added || watches_[at->second].Ended) {
        at->second = static_cast<std::uint32_t>(watches_.size());
        watches_.push_back({router, time, time, line_, line_});
    }
    lastProcess_.assign(process);
    return lastWatch_ = at->second;
}

void TWatches::Add(const TJournalRecord& record) {
    // Line numbers count from 1, and they order the records that share one second in Sweep.
    ++line_;
    const std::uint32_t router = RouterId(record.Router);
    firstRecord_[router] = std::min(firstRecord_[router], record.Time);
    // A start always begins a new watch: a process id can come back.
    if (record.Event == TJournalEvent::Start) {
        // Marking the open watch for this key as ended makes WatchOf below open a new watch.
        key_.assign(routers_[router]);
        key_ += '\0';
        key_.append(record.Process);
        if (const auto open = open_.find(key_); open != open_.end())
            watches_[open->second].Ended = true;
        lastWatch_ = UINT32_MAX;
    }
    const std::uint32_t id = WatchOf(router, record.Process, record.Time);
    TWatch& watch = watches_[id];
    // The watch spans its lines, even when the clock went back between two of them.
    if (record.Time < watch.First) watch.First = record.Time, watch.FirstLine = line_;
    // Using >= lets a later line at the same second become LastLine, so the End edge sorts after
    // that line's report.
    if (record.Time >= watch.Last) watch.Last = record.Time, watch.LastLine = line_;
    std::vector<TEdge>& edges = edges_[router];
    switch (record.Event) {
        case TJournalEvent::Start:
            break;
        // End adds no edge here: Timelines adds each watch's Begin and End edges at its First and
        // Last once all the records are in.
        case TJournalEvent::End:
            watch.Ended = true;
            break;
        case TJournalEvent::Gap:
            // The hole opens at GapFrom and closes at the report that follows at the gap's own
            // time; a GapFrom that is not earlier gives only the report.
            if (record.GapFrom < record.Time)
                edges.push_back({record.GapFrom, line_, id, HoleBegin, 0});
            [[fallthrough]];
        case TJournalEvent::State:
        case TJournalEvent::Beat:
            edges.push_back({record.Time, line_, id, Report, record.State});
            break;
    }
}

std::vector<TSpan> TWatches::Sweep(std::vector<TEdge>& edges, std::size_t watchCount) {
    // At one second and one line the kinds run Begin, Report, HoleBegin, End, so a watch's first
    // line begins the watch before its report counts.
    std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) {
        if (a.Time != b.Time) return a.Time < b.Time;
        if (a.Line != b.Line) return a.Line < b.Line;
        return a.Kind() < b.Kind();
    });
    struct TWatchState {
        bool Begun = false, Ended = false, InHole = false;
        std::int8_t State = -1;  // none reported yet
        std::int64_t ReportTime = 0;
        std::uint32_t ReportLine = 0;
    };
    std::vector<TWatchState> watch(watchCount);
    std::vector<std::uint32_t> covering;
    // A span ends at an edge: no reallocation while the spans grow.
    std::vector<TSpan> spans;
    spans.reserve(edges.size());
    bool watched = false;
    TRouterState state = Unknown;
    std::int64_t since = 0;
    // All edges of one second are applied before the state is judged, so a change that is undone
    // within that second leaves no span.
    for (std::size_t i = 0; i < edges.size();) {
        const std::int64_t time = edges[i].Time;
        for (; i < edges.size() && edges[i].Time == time; ++i) {
            const TEdge& edge = edges[i];
            TWatchState& w = watch[edge.Watch()];
            switch (edge.Kind()) {
                case Begin:
                    w.Begun = true;
                    break;
                case End:
                    w.Ended = true;
                    break;
                case HoleBegin:
                    w.InHole = true;
                    break;
                case Report:
                    // A gap's line reports the state at the end of its hole.
                    w.InHole = false;
                    w.State = edge.State();
                    w.ReportTime = edge.Time;
                    w.ReportLine = edge.Line;
                    break;
            }
            // covering holds each covering watch id once; the lookup is linear.
            const bool covers = w.Begun && !w.Ended && !w.InHole;
            const auto at = std::find(covering.begin(), covering.end(), edge.Watch());
            if (covers && at == covering.end()) covering.push_back(edge.Watch());
            if (!covers && at != covering.end()) covering.erase(at);
        }
        // The most recent report among the watches that cover this moment.
        const TWatchState* latest = nullptr;
        for (const std::uint32_t id : covering) {
            const TWatchState& w = watch[id];
            if (w.State < 0) continue;
            if (!latest || w.ReportTime > latest->ReportTime ||
                (w.ReportTime == latest->ReportTime && w.ReportLine > latest->ReportLine))
                latest = &w;
        }
        const bool nowWatched = !covering.empty();
        const TRouterState nowState = latest ? static_cast<TRouterState>(latest->State) : Unknown;
        // Example: a watch begun at 100 that reports 0 and ends at 200. At 100, watched turns true
        // and since is set to 100. At 200, covering empties and {100, 200, Connected} is pushed.
        // Unwatched time gives no span, and state changes while unwatched are skipped.
        if (nowWatched == watched && (!watched || nowState == state)) continue;
        if (watched && time > since) spans.push_back({since, time, state, false});
        watched = nowWatched;
        state = nowState;
        since = time;
    }
    return spans;
}

// Adds each watch's Begin and End edges, then sweeps the routers in name order. It empties the
// routers' edge lists as it goes.
std::vector<TWatches::TResult> TWatches::Timelines() {
    for (std::uint32_t id = 0; id < watches_.size(); ++id) {
        const TWatch& w = watches_[id];
        edges_[w.Router].push_back({w.First, w.FirstLine, id, Begin, 0});
        edges_[w.Router].push_back({w.Last, w.LastLine, id, End, 0});
    }
    std::vector<std::uint32_t> order(routers_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return routers_[a] < routers_[b]; });
    std::vector<TResult> results;
    for (const std::uint32_t router : order) {
        // Watch ids are shared by all routers, so each sweep sizes its state table by the total
        // watch count.
        results.push_back(
            {{routers_[router], Sweep(edges_[router], watches_.size())}, firstRecord_[router]});
        // Swapping with an empty vector frees the edges' memory, which clear would keep.
        std::vector<TEdge>().swap(edges_[router]);
    }
    return results;
}
