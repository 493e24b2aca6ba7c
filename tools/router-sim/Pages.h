// The pages the simulated router serves: its status page in the shape of a home router's
// "_SystemInfo.htm", and the error and junk pages of its fault modes.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

struct TStatusValues {
    std::string lanAddress;         // the router's own address: its LAN IP
    std::chrono::seconds upTime{};  // since the router started
    bool wanConnected = true;
};

std::string StatusPage(const TStatusValues& values);
// The status page with an HTML comment before its end that brings it to exactly `size` bytes
// (never shorter than the plain page). The comment is made of numbered lines, so that a reader
// can tell a lost or repeated piece.
std::string PaddedStatusPage(const TStatusValues& values, std::size_t size);
// A page without any of the labels that the status reader looks for.
std::string GarbagePage();
std::string NotFoundPage(const std::string& path);
std::string UnauthorizedPage();
