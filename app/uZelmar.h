// uZelmar: reads the router's status page into a record of 18 text values.
#pragma once

#include "platform/core/System.h"

// The values of the status page, in the order of the page's rows; empty until found.
struct TZelmarStatus {
    AnsiString HardwareVersion;
    AnsiString SoftwareVersion;
    AnsiString SystemUpTime;
    AnsiString LanMacAddress;
    AnsiString LanIpAddress;
    AnsiString LanSubnetMask;
    AnsiString LanDhcp;
    AnsiString LanDhcpStartAddress;
    AnsiString LanDhcpEndAddress;
    AnsiString WanMacAddress;
    AnsiString WanIpAddress;
    AnsiString WanSubnetMask;
    AnsiString WanGateway;
    AnsiString WanDnsServer1;
    AnsiString WanDnsServer2;
    AnsiString WanDhcpServer;
    AnsiString WanDhcpTimeLeased;
    AnsiString WanDhcpTimeRemaining;
};

// Fetches "<address>/_SystemInfo.htm" and fills `status` from it. False when the page came back
// empty (the record is then left as it was) or lacks the hardware version, the software version
// or the WAN IP address. Exceptions of the fetch pass on with the record untouched.
bool ReadRouterStatus(HWND owner, const AnsiString& address, TZelmarStatus& status);

// Everything ReadRouterStatus does with the fetched page: line breaks, tags, the 18 values.
bool ParseRouterStatus(const AnsiString& page, TZelmarStatus& status);

// Replaces each tag, "<" to the next ">", by one "~". The last character is never copied.
AnsiString StripHtmlTags(const AnsiString& s);

// The value behind `row` in stripped text, looked for behind `section` unless that is empty
// or missing; empty when the row is not found.
AnsiString ExtractField(AnsiString text, const AnsiString& section, const AnsiString& row);

namespace uZelmar {
void Initialize();
void Finalize();
}  // namespace uZelmar
