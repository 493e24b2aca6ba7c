// Builds the URL of a WinINet request from its parts with libcurl's URL interface. The host is
// set as a host and nothing else, so a ":8080" or a "user@" inside it can change neither the
// port nor the login: such a host is no valid name and the request cannot be made.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

struct TCurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using TCurlUrl = std::unique_ptr<CURLU, TCurlUrlDeleter>;

// "http://host:port/objectName"; null when the host is no valid host name or address.
TCurlUrl RequestUrl(const std::string& host, unsigned port, const std::string& objectName);
