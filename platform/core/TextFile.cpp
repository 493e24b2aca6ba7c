// Text-file output over the system's files.
#include "platform/core/TextFile.h"

#include "platform/core/SysUtils.h"

namespace {
[[noreturn]] void RaiseInOutError(int error) {
    throw EInOutError("I/O error " + std::to_string(error) + ": " + backend::ErrorText(error),
                      error);
}
}  // namespace

void AssignFile(TTextFile& file, const AnsiString& name) {
    file.name_ = name;
}

int Append(TTextFile& file) {
    return file.file_.Open(file.name_, false);
}

int Rewrite(TTextFile& file) {
    // Never over an existing file: an append that failed on an existing log must not be
    // followed by emptying it.
    return file.file_.Open(file.name_, true);
}

void WriteLn(TTextFile& file, const AnsiString& line) {
    const AnsiString text = line + "\r\n";
    if (const int error = file.file_.WriteAll(text.data(), text.size())) RaiseInOutError(error);
}

void CloseFile(TTextFile& file) {
    if (const int error = file.file_.Close()) RaiseInOutError(error);
}
