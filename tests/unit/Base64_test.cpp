// Base64 as a Basic login goes out: the padding of each remainder, and bytes above 127.
#include "platform/core/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesEachRemainderWithItsPaddingAndHighBytes) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"admin:s\xe9same", "YWRtaW46c+lzYW1l"},
        {std::string_view("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, encoded] : cases) EXPECT_EQ(Base64(bytes), encoded) << bytes;
}

}  // namespace
