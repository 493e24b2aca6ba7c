// The chart read back as XML: well formed, self-contained, a row per day whose colours cover
// the day, the legend, each day's availability, and a router's name that holds markup shown as
// text.
#include "app/history/ReportChart.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {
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
    std::string Name() {
        const std::size_t from = at_;
        while (at_ < xml_.size() && (std::isalnum(static_cast<unsigned char>(xml_[at_])) ||
                                     xml_[at_] == '-' || xml_[at_] == ':'))
            ++at_;
        EXPECT_LT(from, at_) << "a name at " << from;
        return std::string(xml_.substr(from, at_ - from));
    }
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

TEST(ReportChart, DrawsARowPerDayInFourColoursWithItsAvailability) {
    THistoryReport report;
    report.First = {2026, 3, 28};
    report.Last = {2026, 3, 29};
    const std::int64_t day1 = 1774652400;  // 2026-03-28 00:00 in Berlin
    const std::int64_t day2 = day1 + 86400;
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
    for (const auto& child : root->Children) {
        // Nothing that runs, and nothing from outside.
        EXPECT_TRUE(child->Name == "rect" || child->Name == "text" || child->Name == "title")
            << child->Name;
        for (const auto& [name, value] : child->Attributes) EXPECT_EQ(name.find("href"), name.npos);
        if (child->Name == "rect") ++rectsByColour[child->Attributes["fill"]];
        if (child->Name == "text") texts.push_back(child->Text);
        if (child->Attributes["class"] == "day") dayRows.push_back(child.get());
    }
    ASSERT_EQ(dayRows.size(), 2u);
    // Four colours, each distinct: the legend's swatch and the spans; not watched is each row's
    // ground.
    const std::string connected = "#2e9d44", disconnected = "#d7263d", unknown = "#f2a900",
                      notWatched = "#d0d3d8";
    EXPECT_EQ(rectsByColour[connected], 1 + 2);
    EXPECT_EQ(rectsByColour[disconnected], 1 + 1);
    EXPECT_EQ(rectsByColour[unknown], 1 + 1);
    EXPECT_EQ(rectsByColour[notWatched], 1 + 2);
    for (const char* label : {"connected", "disconnected", "unknown", "not watched"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    // The name as text, markup and all, the control character replaced.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Router <script>alert('x')</script> & \"home\"\xEF\xBF\xBD"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "100.00 %"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "33.33 %"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2026-03-29 (23 h)"), texts.end());
}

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
        if (row && child->Name == "rect" && child.get() != row) span = child.get();
    }
    ASSERT_TRUE(row && span);
    const double x = std::stod(row->Attributes.at("x"));
    const double width = std::stod(row->Attributes.at("width"));
    EXPECT_DOUBLE_EQ(std::stod(span->Attributes.at("x")), x + width / 4);
    EXPECT_DOUBLE_EQ(std::stod(span->Attributes.at("width")), width / 4);
}
}  // namespace
