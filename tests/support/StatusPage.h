// A router's status page for the reader's tests and benchmark: the three tables with the 18
// values, the values in record order, and a whole page around the tables.
#pragma once

#include <string>
#include <vector>

// Versions and up time, then the LAN and the WAN section, with LF line ends.
inline const std::string kStatusTables =
    "<table border=0>\n"
    "<tr><td class=l>Hardware Version</td><td>1.02</td></tr>\n"
    "<tr><td class=l>Software Version</td><td>2.10.004 (Jun 12 2006)</td></tr>\n"
    "<tr><td class=l>System Up Time</td><td>2 days 03:04:05</td></tr>\n"
    "</table><table border=0>\n"
    "<tr><th colspan=2>LAN Status</th></tr>\n"
    "<tr><td>MAC Address</td><td>00:0E:2E:11:22:33</td></tr>\n"
    "<tr><td>IP Address</td><td>192.168.0.1</td></tr>\n"
    "<tr><td>Subnet Mask</td><td>255.255.255.0</td></tr>\n"
    "<tr><td>DHCP</td><td>Enabled</td></tr>\n"
    "<tr><td>DHCP Start Address</td><td>192.168.0.100</td></tr>\n"
    "<tr><td>DHCP End Address</td><td>192.168.0.199</td></tr>\n"
    "</table><table border=0>\n"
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
    "</table>";

inline const std::vector<std::string> kStatusValues = {
    "1.02",           "2.10.004 (Jun 12 2006)", "2 days 03:04:05", "00:0E:2E:11:22:33",
    "192.168.0.1",    "255.255.255.0",          "Enabled",         "192.168.0.100",
    "192.168.0.199",  "00:0E:2E:11:22:34",      "84.57.12.201",    "255.255.248.0",
    "84.57.8.1",      "195.50.140.178",         "195.50.140.114",  "84.57.8.1",
    "1 day 00:00:00", "0 days 13:27:41"};

// The whole page, with `before` (other tables of the router's) ahead of the status tables.
inline std::string StatusPage(const std::string& before = "") {
    return "<html><head><title>System Information</title></head>\n<body>" + before + kStatusTables +
           "</body></html>\n";
}
