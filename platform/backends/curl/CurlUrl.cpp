// URL of a WinINet request, built from its parts.
#include "platform/backends/curl/CurlUrl.h"

namespace {
// The object name goes out as it is, but for the bytes that cannot stand in a request line
// (blanks, control characters, bytes beyond ASCII) and "#", which would end the path.
std::string Escaped(const std::string& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F || c == '#') {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
}  // namespace

TCurlUrl RequestUrl(const std::string& host, unsigned port, const std::string& objectName) {
    TCurlUrl url(curl_url());
    if (!url) return nullptr;
    const std::string target = "/" + Escaped(objectName);
    const std::size_t query = target.find('?');
    const std::string portText = std::to_string(port);
    // curl_url_set checks the host: a name, an IPv4 address or a bracketed IPv6 address.
    if (curl_url_set(url.get(), CURLUPART_SCHEME, "http", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, host.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, portText.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, target.substr(0, query).c_str(), 0) != CURLUE_OK)
        return nullptr;
    if (query != std::string::npos &&
        curl_url_set(url.get(), CURLUPART_QUERY, target.substr(query + 1).c_str(), 0) != CURLUE_OK)
        return nullptr;
    return url;
}
