/*
 * Encodes bytes three at a time into four characters of the standard alphabet, padding a short
 * last group with '=': the two bytes "Hi" give "SGk=", and an empty input gives an empty string.
 */
#include "platform/core/Base64.h"

std::string Base64(std::string_view in) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += i + 1 < in.size() ? Digits[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? Digits[v & 63] : '=';
    }
    return out;
}
