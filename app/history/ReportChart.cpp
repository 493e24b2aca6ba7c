// The chart. A day of 23 or 25 hours fills its row as a day of 24 does, and says its length.
#include "app/history/ReportChart.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/history/ReportText.h"

namespace {
constexpr int left = 110;      // the dates
constexpr int barWidth = 960;  // 40 pixels an hour
constexpr int rowHeight = 20;
constexpr int barHeight = 14;  // as the spans' rects have it
constexpr int width = left + barWidth + 110;
constexpr const char* stateColour[] = {"#2e9d44", "#d7263d", "#f2a900"};
constexpr const char* notWatchedColour = "#d0d3d8";

void Text(std::string& svg, int x, int y, std::string_view text, const char* anchor = "start") {
    svg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" text-anchor=\"" +
           anchor + "\">" + XmlEscaped(text) + "</text>\n";
}

void Legend(std::string& svg, int y) {
    const std::pair<const char*, const char*> items[] = {
        {stateColour[Connected], "connected"},
        {stateColour[Disconnected], "disconnected"},
        {stateColour[Unknown], "unknown"},
        {notWatchedColour, "not watched"}};
    int x = left;
    for (const auto& [colour, name] : items) {
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y - 11) +
               "\" width=\"14\" height=\"14\" fill=\"" + colour + "\"/>\n";
        Text(svg, x + 20, y, name);
        x += 150;
    }
}

void Hours(std::string& svg, int y) {
    for (int hour = 0; hour <= 24; hour += 3)
        Text(svg, left + hour * barWidth / 24, y, std::to_string(hour), "middle");
}

// The watched time of each state in one pixel column of a row.
using TColumn = std::array<std::int64_t, 3>;

// A column is drawn in one state, or not at all when nothing in it was watched. It is connected
// only when all its watched time was: disconnected or unknown time (an outage, as the report's
// text counts them) wins over connected time however short it is, so that a drop of a second
// is never hidden behind the connected minutes around it, and a green pixel always means that
// nothing went wrong in it. Of the two kinds of outage, the one with more time in the column is
// drawn, disconnected on a tie, as an outage's kind is named in the text.
int ColumnState(const TColumn& column) {
    if (column[Disconnected] == 0 && column[Unknown] == 0)
        return column[Connected] > 0 ? Connected : -1;
    return column[Disconnected] >= column[Unknown] ? Disconnected : Unknown;
}

// `columns` is the scratch space of a row, a column for each pixel of the bar.
void Row(std::string& svg, const TDay& day, int y, std::vector<TColumn>& columns) {
    std::string label = DateText(day.Date);
    const std::int64_t length = day.End - day.Start;
    if (length != 86400) label += " (" + std::to_string(length / 3600) + " h)";
    if (day.FromLog > 0) label += " *";
    Text(svg, 8, y + barHeight - 2, label);
    svg += "<rect class=\"day\" x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(barWidth) + "\" height=\"" + std::to_string(barHeight) +
           "\" fill=\"" + notWatchedColour + "\"/>\n";
    // A span is drawn at least a pixel wide, so that a watch of half a minute shows in a row of
    // 24 hours; and neighbouring columns of one state are one rect, so that a year of a change
    // every minute costs at most a rect a pixel instead of one a change. Times are counted in
    // units of 1/barWidth of a second, in which each column is `length` long: exact for days of
    // 23 and 25 hours too.
    columns.assign(barWidth, TColumn{});
    const std::int64_t end = length * barWidth;
    for (const TSpan& span : day.Spans) {
        const std::int64_t from =
            std::clamp<std::int64_t>((span.From - day.Start) * barWidth, 0, end);
        const std::int64_t to = std::clamp<std::int64_t>((span.To - day.Start) * barWidth, 0, end);
        for (std::int64_t column = from / length; column * length < to; ++column)
            columns[column][span.State] +=
                std::min(to, (column + 1) * length) - std::max(from, column * length);
    }
    const std::string rowY = std::to_string(y);
    for (int column = 0; column < barWidth;) {
        const int state = ColumnState(columns[column]);
        int next = column + 1;
        while (next < barWidth && ColumnState(columns[next]) == state) ++next;
        if (state >= 0) {
            svg += "<rect x=\"";
            svg += std::to_string(left + column);
            svg += "\" y=\"";
            svg += rowY;
            svg += "\" width=\"";
            svg += std::to_string(next - column);
            svg += "\" height=\"14\" fill=\"";
            svg += stateColour[state];
            svg += "\"/>\n";
        }
        column = next;
    }
    Text(svg, left + barWidth + 8, y + barHeight - 2, Availability(day));
}
}  // namespace

std::string XmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                    escaped += "\xEF\xBF\xBD";
                else
                    escaped += c;
        }
    }
    return escaped;
}

std::string ReportChart(const THistoryReport& report) {
    // The height first, so that the picture is made in one string of its size.
    bool fromLog = false;
    std::size_t rects = 0;  // at most one a span, and one a pixel
    int height = 60 + (report.Routers.empty() ? 25 : 0);
    for (const TRouterDays& router : report.Routers) {
        height += 50 + rowHeight * static_cast<int>(router.Days.size());
        for (const TDay& day : router.Days) {
            fromLog = fromLog || day.FromLog > 0;
            rects += std::min<std::size_t>(day.Spans.size(), barWidth);
        }
    }
    if (fromLog) height += 25;
    const std::string title = "zelmar-status: the connection's history, " + DateText(report.First) +
                              " to " + DateText(report.Last);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
        std::to_string(width) + " " + std::to_string(height) +
        "\" font-family=\"sans-serif\" font-size=\"12\">\n<title>" + XmlEscaped(title) +
        "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg.reserve(svg.size() + 70 * rects + 400 * (1 + report.Routers.size()) * 8);
    std::vector<TColumn> columns;
    int y = 30;
    Legend(svg, y);
    y += 30;
    for (const TRouterDays& router : report.Routers) {
        // The name on a line of its own: a long one would run into the hours.
        Text(svg, 8, y, "Router " + router.Router);
        y += 15;
        Hours(svg, y);
        y += 10;
        for (const TDay& day : router.Days) {
            Row(svg, day, y, columns);
            y += rowHeight;
        }
        y += 25;
    }
    if (report.Routers.empty()) Text(svg, 8, y, "No router was watched in these days.");
    if (fromLog)
        Text(svg, 8, y,
             "* before the journal: the log's connection periods only; the rest not known");
    svg += "</svg>\n";
    return svg;
}
