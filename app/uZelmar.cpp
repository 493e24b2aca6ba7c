// uZelmar: reads the router's status page into a record of 18 text values.
#include "app/uZelmar.h"

#include <string_view>

#include "app/uInternet.h"
#include "platform/core/SysUtils.h"

namespace {
constexpr char kTagMark = '~';

struct TFieldRow {
    AnsiString TZelmarStatus::*Field;
    std::string_view Section;  // empty: the row is looked for in the whole text
    std::string_view Row;
};

constexpr std::string_view kLan = "LAN Status";
constexpr std::string_view kWan = "WAN Status";

constexpr TFieldRow kFields[] = {
    {&TZelmarStatus::HardwareVersion, {}, "Hardware Version"},
    {&TZelmarStatus::SoftwareVersion, {}, "Software Version"},
    {&TZelmarStatus::SystemUpTime, {}, "System Up Time"},
    {&TZelmarStatus::LanMacAddress, kLan, "MAC Address"},
    {&TZelmarStatus::LanIpAddress, kLan, "IP Address"},
    {&TZelmarStatus::LanSubnetMask, kLan, "Subnet Mask"},
    {&TZelmarStatus::LanDhcp, kLan, "DHCP"},
    {&TZelmarStatus::LanDhcpStartAddress, kLan, "DHCP Start Address"},
    {&TZelmarStatus::LanDhcpEndAddress, kLan, "DHCP End Address"},
    {&TZelmarStatus::WanMacAddress, kWan, "MAC Address"},
    {&TZelmarStatus::WanIpAddress, kWan, "IP Address"},
    {&TZelmarStatus::WanSubnetMask, kWan, "Subnet Mask"},
    {&TZelmarStatus::WanGateway, kWan, "Gateway"},
    {&TZelmarStatus::WanDnsServer1, kWan, "DNS Server 1"},
    {&TZelmarStatus::WanDnsServer2, kWan, "DNS Server 2"},
    {&TZelmarStatus::WanDhcpServer, kWan, "DHCP Server"},
    {&TZelmarStatus::WanDhcpTimeLeased, kWan, "DHCP Time Leased"},
    {&TZelmarStatus::WanDhcpTimeRemaining, kWan, "DHCP Time Remaining"},
};

// Where the rows of a section begin: behind its label and the one character that follows it;
// the whole text when the section is empty or missing.
std::size_t SectionStart(std::string_view text, std::string_view section) {
    if (section.empty()) return 0;
    const auto at = text.find(section);
    return at == std::string_view::npos ? 0 : at + section.size() + 1;
}

// The value behind the first `row` label at or after `from`.
AnsiString ValueBehind(std::string_view text, std::size_t from, std::string_view row) {
    const auto at = text.find(row, from);
    if (at == std::string_view::npos) return {};

    // Neither loop looks at the text's last character.
    const auto inside = [&](std::size_t i) { return i + 1 < text.size(); };
    std::size_t i = at + row.size();
    while (inside(i) && text[i] == kTagMark) ++i;
    AnsiString value;
    for (; inside(i) && text[i] != kTagMark; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 32) continue;
        if (value.empty() && (c == ' ' || c == ':')) continue;
        value += static_cast<char>(c);
    }
    return value;
}
}  // namespace

bool ReadRouterStatus(HWND owner, const AnsiString& address, TZelmarStatus& status) {
    return ParseRouterStatus(InetGetUrl(owner, address + "/_SystemInfo.htm"), status);
}

bool ParseRouterStatus(const AnsiString& page, TZelmarStatus& status) {
    const AnsiString text = AdjustLineBreaks(page);
    if (text.empty()) return false;
    const AnsiString stripped = StripHtmlTags(text);
    // The table keeps each section's rows together, so each section label is looked up once
    // rather than once per row: on a large page that is most of the work.
    std::string_view section;
    std::size_t from = 0;
    for (const auto& field : kFields) {
        if (field.Section != section) {
            section = field.Section;
            from = SectionStart(stripped, section);
        }
        status.*field.Field = ValueBehind(stripped, from, field.Row);
    }
    return !status.HardwareVersion.empty() && !status.SoftwareVersion.empty() &&
           !status.WanIpAddress.empty();
}

AnsiString StripHtmlTags(const AnsiString& s) {
    // The text's last character is never looked at. Written through a pointer, without a check of
    // the room left per character: this runs over every fetched page, once a second.
    const std::size_t length = s.empty() ? 0 : s.size() - 1;
    AnsiString result(length, '\0');
    char* out = result.data();
    bool inTag = false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = s[i];
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            *out++ = inTag ? kTagMark : '>';
            inTag = false;
        } else if (!inTag) {
            *out++ = c;
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

AnsiString ExtractField(AnsiString text, const AnsiString& section, const AnsiString& row) {
    return ValueBehind(text, SectionStart(text, section), row);
}

namespace uZelmar {
void Initialize() {
    InetOpen("Zelmar-ConnectTest 1.0");
}
void Finalize() {
    InetClose();
}
}  // namespace uZelmar
