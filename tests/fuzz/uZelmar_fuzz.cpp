// Fuzz target for the status page reader: any page must parse without a fault, and every value
// must keep the form the reader promises.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/uZelmar.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}

// A value never holds a tag mark or a control character and never starts with a blank or colon.
void CheckValue(const AnsiString& value) {
    for (const char c : value) Check(c != '~' && static_cast<unsigned char>(c) >= 32);
    Check(value.empty() || (value[0] != ' ' && value[0] != ':'));
}

constexpr AnsiString TZelmarStatus::*kFields[] = {
    &TZelmarStatus::HardwareVersion,   &TZelmarStatus::SoftwareVersion,
    &TZelmarStatus::SystemUpTime,      &TZelmarStatus::LanMacAddress,
    &TZelmarStatus::LanIpAddress,      &TZelmarStatus::LanSubnetMask,
    &TZelmarStatus::LanDhcp,           &TZelmarStatus::LanDhcpStartAddress,
    &TZelmarStatus::LanDhcpEndAddress, &TZelmarStatus::WanMacAddress,
    &TZelmarStatus::WanIpAddress,      &TZelmarStatus::WanSubnetMask,
    &TZelmarStatus::WanGateway,        &TZelmarStatus::WanDnsServer1,
    &TZelmarStatus::WanDnsServer2,     &TZelmarStatus::WanDhcpServer,
    &TZelmarStatus::WanDhcpTimeLeased, &TZelmarStatus::WanDhcpTimeRemaining};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnsiString page(reinterpret_cast<const char*>(data), size);

    TZelmarStatus status;
    const bool usable = ParseRouterStatus(page, status);
    for (const auto field : kFields) CheckValue(status.*field);
    Check(usable == (!status.HardwareVersion.empty() && !status.SoftwareVersion.empty() &&
                     !status.WanIpAddress.empty()));

    const AnsiString stripped = StripHtmlTags(page);
    Check(stripped.size() + 1 <= std::max<std::size_t>(page.size(), 1));

    // Labels of any shape, the empty row label included, cut from the page itself.
    const std::size_t sectionLength = size % 7;
    const std::size_t rowLength = std::min(size - sectionLength, size % 5);
    CheckValue(ExtractField(stripped, page.substr(0, sectionLength),
                            page.substr(sectionLength, rowLength)));
    return 0;
}
