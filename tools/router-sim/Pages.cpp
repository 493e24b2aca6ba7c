// Pages of the simulated router.
#include "Pages.h"

#include <cstdio>

namespace {
// The label and value go into the HTML as they are, without escaping.
std::string Row(const std::string& label, const std::string& value) {
    return "<tr><td>" + label + "</td><td>" + value + "</td></tr>\r\n";
}

std::string Section(const std::string& title) {
    return "<tr><td colspan=\"2\" class=\"section\"><b>" + title + "</b></td></tr>\r\n";
}

// Splits seconds into days and h:m:s. For example, 90061 s gives 1 day, then 90061/3600%24 = 1,
// 1501%60 = 1 and 1, so the text is "1 days 01:01:01".
std::string Duration(std::chrono::seconds time) {
    long long s = time.count();
    char text[48];
    std::snprintf(text, sizeof text, "%lld days %02lld:%02lld:%02lld", s / 86400, s / 3600 % 24,
                  s / 60 % 60, s % 60);
    return text;
}

// "a.b.c.d" -> "a.b.c." + last
std::string SameSubnet(const std::string& address, const std::string& last) {
    // When there is no dot, rfind gives npos and npos + 1 wraps to 0, so the result is just last.
    return address.substr(0, address.rfind('.') + 1) + last;
}

std::string Document(const std::string& title, const std::string& body) {
    return "<html>\r\n<head>\r\n<title>" + title +
           "</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
           "charset=iso-8859-1\">\r\n</head>\r\n<body bgcolor=\"#ffffff\">\r\n" +
           body + "</body>\r\n</html>\r\n";
}

constexpr auto Lease = std::chrono::hours(24);
}  // namespace

std::string StatusPage(const TStatusValues& v) {
    const bool on = v.wanConnected;
    // The time left counts down from 24 h and starts over with each lease. For example, 25 h of
    // uptime gives 25h % 24h = 1h, which leaves 23 h.
    const auto remaining = Lease - v.upTime % Lease;
    std::string table =
        "<table border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"480\">\r\n";
    table += Row("Hardware Version", "1.02");
    table += Row("Software Version", "2.10.05 Build 061215");
    table += Row("System Up Time", Duration(v.upTime));
    table += Section("LAN Status");
    table += Row("MAC Address", "00:1A:2B:3C:4D:5E");
    table += Row("IP Address", v.lanAddress);
    table += Row("Subnet Mask", "255.255.255.0");
    table += Row("DHCP", "Enabled");
    table += Row("DHCP Start Address", SameSubnet(v.lanAddress, "100"));
    table += Row("DHCP End Address", SameSubnet(v.lanAddress, "199"));
    table += Section("WAN Status");
    table += Row("MAC Address", "00:1A:2B:3C:4D:5F");
    table += Row("IP Address", on ? "203.0.113.7" : "0.0.0.0");
    table += Row("Subnet Mask", on ? "255.255.255.0" : "0.0.0.0");
    table += Row("Gateway", on ? "203.0.113.1" : "0.0.0.0");
    table += Row("DNS Server 1", on ? "198.51.100.53" : "0.0.0.0");
    table += Row("DNS Server 2", on ? "198.51.100.54" : "0.0.0.0");
    table += Row("DHCP Server", on ? "203.0.113.1" : "0.0.0.0");
    // When disconnected, both durations come from a zero duration, "0 days 00:00:00".
    table += Row("DHCP Time Leased", on ? Duration(Lease) : Duration({}));
    table += Row("DHCP Time Remaining", on ? Duration(remaining) : Duration({}));
    table += "</table>\r\n";
    return Document("System Information", "<h2>System Information</h2>\r\n" + table);
}

std::string PaddedStatusPage(const TStatusValues& values, std::size_t size) {
    std::string page = StatusPage(values);
    constexpr std::size_t LineSize = 16;  // "pad 000000042.\r\n"
    const std::string open = "<!--\r\n", close = "-->\r\n", end = "</body>\r\n</html>\r\n";
    std::string padding = open;
    // A numbered line is added only while one more line and the closing marker still fit within
    // size.
    for (unsigned line = 0; page.size() + padding.size() + LineSize + close.size() <= size;
         ++line) {
        char text[LineSize + 1];
        std::snprintf(text, sizeof text, "pad %09u.\r\n", line);
        padding += text;
    }
    // The remaining gap, shorter than one line, is filled with dots. For example, a 3000-byte page
    // with size 3100 stops at padding 86, since 3000+86+16+5 > 3100; used is 3091, so 9 dots are
    // added. When the page and markers alone already exceed size, no dots are added.
    const std::size_t used = page.size() + padding.size() + close.size();
    padding.append(size > used ? size - used : 0, '.');
    padding += close;
    // Document always ends with the closing body and html tags, so the comment goes in just before
    // them and stays inside the body.
    page.insert(page.size() - end.size(), padding);
    return page;
}

// The script reloads the page after three seconds, so a client that runs it keeps asking.
std::string GarbagePage() {
    return Document("Please wait",
                    "<p>The device is busy. This page will refresh in a moment.</p>\r\n"
                    "<script>setTimeout(function(){location.reload();},3000);</script>\r\n");
}

std::string NotFoundPage(const std::string& path) {
    // The requested path is echoed into the page without escaping.
    return Document("404 Not Found", "<h1>404 Not Found</h1>\r\n<p>The requested URL " + path +
                                         " was not found on this server.</p>\r\n");
}

std::string UnauthorizedPage() {
    return Document(
        "401 Unauthorized",
        "<h1>401 Unauthorized</h1>\r\n<p>Access to this page requires a login.</p>\r\n");
}
