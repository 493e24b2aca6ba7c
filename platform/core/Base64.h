// Base64 (RFC 4648, with padding), as HTTP's Basic authorization carries a login.
#pragma once

#include <string>
#include <string_view>

std::string Base64(std::string_view bytes);
