// ExpandFileName and ExtractFilePath, by the system's rules for file names.
#include "platform/core/OsFiles.h"
#include "platform/core/SysUtils.h"

AnsiString ExpandFileName(const AnsiString& name) {
    return name.empty() ? name : backend::FullFileName(name);
}

AnsiString ExtractFilePath(const AnsiString& name) {
    const auto end = name.find_last_of(backend::FileNameDelimiters);
    return end == AnsiString::npos ? AnsiString() : name.substr(0, end + 1);
}
