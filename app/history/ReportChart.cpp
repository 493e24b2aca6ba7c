// The chart. A day of 23 or 25 hours fills its row as a day of 24 does, and says its length.
#include "app/history/ReportChart.h"

#include <charconv>

#include "app/history/ReportText.h"

namespace {
constexpr int left = 110;      // the dates
constexpr int barWidth = 960;  // 40 pixels an hour
constexpr int rowHeight = 20;
constexpr int barHeight = 14;  // as the spans' rects have it
constexpr int width = left + barWidth + 110;
constexpr const char* stateColour[] = {"#2e9d44", "#d7263d", "#f2a900"};
constexpr const char* notWatchedColour = "#d0d3d8";

// With two decimals, a hundredth of a pixel.
void AppendNumber(std::string& svg, double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    svg.append(text, end.ptr);
}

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

void Row(std::string& svg, const TDay& day, int y) {
    std::string label = DateText(day.Date);
    const std::int64_t length = day.End - day.Start;
    if (length != 86400) label += " (" + std::to_string(length / 3600) + " h)";
    if (day.FromLog > 0) label += " *";
    Text(svg, 8, y + barHeight - 2, label);
    svg += "<rect class=\"day\" x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(barWidth) + "\" height=\"" + std::to_string(barHeight) +
           "\" fill=\"" + notWatchedColour + "\"/>\n";
    const double scale = static_cast<double>(barWidth) / static_cast<double>(length);
    // A year of spans makes half a million of these: appended in place.
    const std::string rowY = std::to_string(y);
    for (const TSpan& span : day.Spans) {
        svg += "<rect x=\"";
        AppendNumber(svg, left + static_cast<double>(span.From - day.Start) * scale);
        svg += "\" y=\"";
        svg += rowY;
        svg += "\" width=\"";
        AppendNumber(svg, static_cast<double>(span.To - span.From) * scale);
        svg += "\" height=\"14\" fill=\"";
        svg += stateColour[span.State];
        svg += "\"/>\n";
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
    std::size_t spans = 0;
    int height = 60 + (report.Routers.empty() ? 25 : 0);
    for (const TRouterDays& router : report.Routers) {
        height += 35 + rowHeight * static_cast<int>(router.Days.size());
        for (const TDay& day : router.Days) {
            fromLog = fromLog || day.FromLog > 0;
            spans += day.Spans.size();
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
    svg.reserve(svg.size() + 80 * spans + 400 * (1 + report.Routers.size()) * 8);
    int y = 30;
    Legend(svg, y);
    y += 30;
    for (const TRouterDays& router : report.Routers) {
        Text(svg, 8, y, "Router " + router.Router);
        Hours(svg, y);
        y += 10;
        for (const TDay& day : router.Days) {
            Row(svg, day, y);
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
