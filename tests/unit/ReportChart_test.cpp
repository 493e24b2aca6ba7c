// The chart read back as XML: well formed, self-contained, a row per day whose colours cover
// the day, the legend, each day's availability, and a router's name that holds markup shown as
// text.
#include "app/history/ReportChart.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace {
// One parsed element. Text holds all its character data joined, even when child elements sit
// between the pieces.
struct TElement {
    std::string Name;
    std::map<std::string, std::string> Attributes;
    std::string Text;
    std::vector<std::unique_ptr<TElement>> Children;
};

// A strict reader of the XML the chart may use: elements, quoted attributes, text and the five
// entity references. Fails the test at the first thing it does not know.
class TXmlReader {
  public:
    explicit TXmlReader(std::string_view xml) : xml_(xml) {}

    // Skips an XML declaration and reads a single root element. Anything but blanks after it fails
    // the test.
    std::unique_ptr<TElement> Document() {
        if (xml_.substr(0, 5) == "<?xml") at_ = xml_.find("?>") + 2;
        Blanks();
        auto root = Element();
        Blanks();
        EXPECT_EQ(at_, xml_.size()) << "after the root element";
        return root;
    }

  private:
    void Blanks() {
        while (at_ < xml_.size() && std::isspace(static_cast<unsigned char>(xml_[at_]))) ++at_;
    }
    // Accepts letters, digits, '-' and ':'. An empty name fails the test.
    std::string Name() {
        const std::size_t from = at_;
        while (at_ < xml_.size() && (std::isalnum(static_cast<unsigned char>(xml_[at_])) ||
                                     xml_[at_] == '-' || xml_[at_] == ':'))
            ++at_;
        EXPECT_LT(from, at_) << "a name at " << from;
        return std::string(xml_.substr(from, at_ - from));
    }
    // Reads up to the given character and decodes the five predefined entities, so "&amp;lt;"
    // yields "&lt;". A bare '>' or '"' fails the test even in text, which is stricter than XML
    // requires.
    std::string Characters(char end) {
        std::string text;
        while (at_ < xml_.size() && xml_[at_] != end) {
            const char c = xml_[at_++];
            EXPECT_NE(c, '>') << "a bare '>' at " << at_;
            EXPECT_NE(c, '"') << "a bare quote at " << at_;
            if (c != '&') {
                text += c;
                continue;
            }
            const std::size_t semicolon = xml_.find(';', at_);
            const std::string_view entity = xml_.substr(at_, semicolon - at_);
            static const std::map<std::string_view, char> known = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            const auto found = known.find(entity);
            EXPECT_NE(found, known.end()) << "&" << entity;
            if (found != known.end()) text += found->second;
            at_ = semicolon + 1;
        }
        return text;
    }
    // Reads attributes until "/>" or '>', then text and child elements until a closing tag, which
    // must repeat the element's name.
    std::unique_ptr<TElement> Element() {
        auto element = std::make_unique<TElement>();
        EXPECT_EQ(xml_[at_], '<');
        ++at_;
        element->Name = Name();
        for (;;) {
            Blanks();
            if (xml_.substr(at_, 2) == "/>") {
                at_ += 2;
                return element;
            }
            if (xml_[at_] == '>') break;
            const std::string name = Name();
            EXPECT_EQ(xml_.substr(at_, 2), "=\"") << name;
            at_ += 2;
            element->Attributes[name] = Characters('"');
            ++at_;
            // Stops at the first recorded failure, so malformed input is not read any further.
            if (::testing::Test::HasFailure()) return element;
        }
        ++at_;
        for (;;) {
            element->Text += Characters('<');
            if (at_ >= xml_.size() || ::testing::Test::HasFailure()) return element;
            if (xml_.substr(at_, 2) == "</") {
                at_ += 2;
                EXPECT_EQ(Name(), element->Name);
                EXPECT_EQ(xml_[at_], '>');
                ++at_;
                return element;
            }
            element->Children.push_back(Element());
        }
    }
    std::string_view xml_;
    std::size_t at_ = 0;
};

// The day's Connected, Disconnected and Unknown totals are the summed lengths of its spans in each
// state. The day ends at start + length, so a 23-hour day passes 82800.
TDay Day(TLocalDate date, std::int64_t start, std::int64_t length, std::vector<TSpan> spans) {
    TDay day;
    day.Date = date;
    day.Start = start;
    day.End = start + length;
    for (const TSpan& span : spans) {
        (span.State == Connected      ? day.Connected
         : span.State == Disconnected ? day.Disconnected
                                      : day.Unknown) += span.To - span.From;
    }
    day.Spans = std::move(spans);
    return day;
}

// 29 March is the 23-hour day on which Berlin's summer time begins.
TEST(ReportChart, DrawsARowPerDayInFourColoursWithItsAvailability) {
    THistoryReport report;
    report.First = {2026, 3, 28};
    report.Last = {2026, 3, 29};
    const std::int64_t day1 = 1774652400;  // 2026-03-28 00:00 in Berlin
    const std::int64_t day2 = day1 + 86400;
    // A router name holding markup, quotes, an ampersand and control byte 0x01.
    report.Routers.push_back(
        {"<script>alert('x')</script> & \"home\"\x01",
         {Day({2026, 3, 28}, day1, 86400, {{day1 + 43200, day1 + 86400, Connected}}),
          Day({2026, 3, 29}, day2, 82800,
              {{day2, day2 + 3600, Disconnected},
               {day2 + 3600, day2 + 7200, Unknown},
               {day2 + 7200, day2 + 10800, Connected}})}});
    const std::string svg = ReportChart(report);
    TXmlReader reader(svg);
    const std::unique_ptr<TElement> root = reader.Document();
    ASSERT_FALSE(::testing::Test::HasFailure()) << svg;
    EXPECT_EQ(root->Name, "svg");
    EXPECT_EQ(root->Attributes["xmlns"], "http://www.w3.org/2000/svg");

    std::map<std::string, int> rectsByColour;
    std::vector<std::string> texts;
    std::vector<const TElement*> dayRows;
    // Only the root's direct children are checked. They may be rect, text or title, and none may
    // carry an attribute whose name contains "href".
    for (const auto& child : root->Children) {
        // Nothing that runs, and nothing from outside.
        EXPECT_TRUE(child->Name == "rect" || child->Name == "text" || child->Name == "title")
            << child->Name;
        for (const auto& [name, value] : child->Attributes) EXPECT_EQ(name.find("href"), name.npos);
        if (child->Name == "rect") ++rectsByColour[child->Attributes["fill"]];
        if (child->Name == "text") texts.push_back(child->Text);
        // A day row's ground is a rect of class "day", in the not-watched colour.
        if (child->Attributes["class"] == "day") dayRows.push_back(child.get());
    }
    ASSERT_EQ(dayRows.size(), 2u);
    // Four colours, each distinct: the legend's swatch and the spans; not watched is each row's
    // ground.
    const std::string connected = "#2e9d44", disconnected = "#d7263d", unknown = "#f2a900",
                      notWatched = "#d0d3d8";
    // The legend's swatch plus one connected span on each day.
    EXPECT_EQ(rectsByColour[connected], 1 + 2);
    EXPECT_EQ(rectsByColour[disconnected], 1 + 1);
    EXPECT_EQ(rectsByColour[unknown], 1 + 1);
    // The legend's swatch plus the ground of both rows.
    EXPECT_EQ(rectsByColour[notWatched], 1 + 2);
    for (const char* label : {"connected", "disconnected", "unknown", "not watched"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    // The name as text, markup and all, the control character replaced.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Router <script>alert('x')</script> & \"home\"\xEF\xBF\xBD"),
              texts.end());
    // The expected figures are connected time over watched time: 43200 of 43200 on the first day,
    // and 3600 of 10800 on the second.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "100.00 %"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "33.33 %"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2026-03-29 (23 h)"), texts.end());
}

// A disconnected span from 6 h to 12 h of a 24-hour day starts a quarter of the way into the row
// and is a quarter of the row wide.
TEST(ReportChart, SpansFillTheirShareOfTheRow) {
    THistoryReport report;
    const std::int64_t start = 1797375600;  // 2026-12-16 00:00 in Berlin
    report.Routers.push_back(
        {"r", {Day({2026, 12, 16}, start, 86400, {{start + 21600, start + 43200, Disconnected}})}});
    const std::string svg = ReportChart(report);
    TXmlReader reader(svg);
    const std::unique_ptr<TElement> root = reader.Document();
    ASSERT_FALSE(::testing::Test::HasFailure());
    const TElement* row = nullptr;
    const TElement* span = nullptr;
    for (const auto& child : root->Children) {
        if (child->Attributes["class"] == "day") row = child.get();
        // Takes the last rect after the row other than the row itself.
        if (row && child->Name == "rect" && child.get() != row) span = child.get();
    }
    ASSERT_TRUE(row && span);
    const double x = std::stod(row->Attributes.at("x"));
    const double width = std::stod(row->Attributes.at("width"));
    EXPECT_DOUBLE_EQ(std::stod(span->Attributes.at("x")), x + width / 4);
    EXPECT_DOUBLE_EQ(std::stod(span->Attributes.at("width")), width / 4);
}

// The rects of a one-day chart's row, as they stand: where they begin in the row, how wide, and
// in which colour.
struct TRowRect {
    // Pixel offset from the row's x, width in pixels, and fill colour.
    int X = 0;
    int Width = 0;
    std::string Fill;
    bool operator==(const TRowRect&) const = default;
};

// Lets gtest print mismatched rects readably.
std::ostream& operator<<(std::ostream& out, const TRowRect& rect) {
    return out << "{" << rect.X << ", " << rect.Width << ", " << rect.Fill << "}";
}

const std::string green = "#2e9d44", red = "#d7263d", amber = "#f2a900";

// 86400 s / 90 s gives a row of 960 pixels, and 90000 / 960 gives 93.75 s a pixel. Span 3650–3700
// crosses the edge at 3690 between pixels 40 and 41. Pixel 0 (0–90) holds 30 s disconnected and 60
// s unknown, so it is amber. Pixel 1 (90–180) holds 60 s disconnected and 30 s unknown, so it is
// red. In the 25-hour day, 45000 / 93.75 = 480 and 89999 / 93.75 falls in pixel 959.
TEST(ReportChart, DrawsEachPixelInTheStateThatMattersMostInIt) {
    // Each pixel of a 24-hour row is 90 s; of a 25-hour row 93.75 s.
    struct TCase {
        const char* Name;
        std::int64_t Length;
        std::vector<TSpan> Spans;  // from the day's start
        std::vector<TRowRect> Rects;
    };
    // Spans 3600–7200 cover pixels 40 to 79. Each of those pixels holds disconnected time, so the
    // expected run is red, and the green run starts at pixel 80.
    std::vector<TSpan> flapping;  // an hour of 20 s connected, 10 s disconnected, and so on
    for (std::int64_t at = 3600; at < 7200; at += 30) {
        flapping.push_back({at, at + 20, Connected});
        flapping.push_back({at + 20, at + 30, Disconnected});
    }
    flapping.push_back({7200, 10800, Connected});
    const TCase cases[] = {
        {"half a minute watched", 86400, {{3600, 3630, Connected}}, {{40, 1, green}}},
        {"a span across a pixel's edge takes both pixels",
         86400,
         {{3650, 3700, Unknown}},
         {{40, 2, amber}}},
        {"a drop of a second in a connected hour",
         86400,
         {{3600, 5400, Connected}, {5400, 5401, Disconnected}, {5401, 7200, Connected}},
         {{40, 20, green}, {60, 1, red}, {61, 19, green}}},
        {"a flapping hour is one outage, the next hour one connection",
         86400,
         flapping,
         {{40, 40, red}, {80, 40, green}}},
        {"in a pixel of both outages, the longer",
         86400,
         {{0, 30, Disconnected}, {30, 90, Unknown}, {90, 150, Disconnected}, {150, 180, Unknown}},
         {{0, 1, amber}, {1, 1, red}}},
        {"in a pixel of both outages alike, disconnected",
         86400,
         {{0, 45, Unknown}, {45, 90, Disconnected}},
         {{0, 1, red}}},
        {"a pixel not watched between two of one state keeps them apart",
         86400,
         {{0, 90, Connected}, {180, 270, Connected}},
         {{0, 1, green}, {2, 1, green}}},
        {"a day of 25 hours: its half is the row's half",
         90000,
         {{45000, 45001, Disconnected}, {89999, 90000, Unknown}},
         {{480, 1, red}, {959, 1, amber}}},
    };
    const std::int64_t start = 1797375600;  // 2026-12-16 00:00 in Berlin
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::vector<TSpan> spans = test.Spans;
        // The cases give times from the day's start, and they are shifted to absolute seconds
        // here.
        for (TSpan& span : spans) span.From += start, span.To += start;
        THistoryReport report;
        report.Routers.push_back({"r", {Day({2026, 12, 16}, start, test.Length, spans)}});
        const std::string svg = ReportChart(report);
        TXmlReader reader(svg);
        const std::unique_ptr<TElement> root = reader.Document();
        ASSERT_FALSE(::testing::Test::HasFailure()) << svg;
        const TElement* row = nullptr;
        std::vector<TRowRect> rects;
        for (const auto& child : root->Children) {
            // Rects after the row's ground belong to the row, and each must share its y.
            if (child->Attributes["class"] == "day") {
                row = child.get();
            } else if (row && child->Name == "rect") {
                EXPECT_EQ(child->Attributes["y"], row->Attributes.at("y"));
                rects.push_back(
                    {std::stoi(child->Attributes["x"]) - std::stoi(row->Attributes.at("x")),
                     std::stoi(child->Attributes["width"]), child->Attributes["fill"]});
            }
        }
        EXPECT_EQ(rects, test.Rects);
    }
}
}  // namespace
