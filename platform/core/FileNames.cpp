// ExpandFileName and ExtractFilePath over "/"-separated paths.
#include <vector>

#include "platform/backend/Files.h"
#include "platform/core/SysUtils.h"

AnsiString ExpandFileName(const AnsiString& name) {
    if (name.empty()) return name;
    const AnsiString full = name.front() == '/' ? name : backend::CurrentFolder() + "/" + name;

    std::vector<AnsiString> parts;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == AnsiString::npos) end = full.size();
        const AnsiString part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }

    AnsiString result;
    for (const auto& part : parts) result += "/" + part;
    // A name that ends in a folder delimiter names a folder and keeps the delimiter.
    if (result.empty() || full.back() == '/') result += "/";
    return result;
}

AnsiString ExtractFilePath(const AnsiString& name) {
    const auto slash = name.rfind('/');
    return slash == AnsiString::npos ? AnsiString() : name.substr(0, slash + 1);
}
