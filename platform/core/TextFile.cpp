// Text-file output over the system's files.
#include "platform/core/TextFile.h"

#include <thread>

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

void AppendOrCreate(TTextFile& file) {
    const int appendError = Append(file);
    if (appendError == 0) return;
    const int createError = Rewrite(file);
    if (createError == 0) return;
    if (createError != backend::FileExistsError) RaiseInOutError(createError);
    // It exists: another program made it since the append was tried, or the append failed for
    // another reason, which a second try gives again.
    if (const int error = Append(file)) RaiseInOutError(error);
}

namespace {
// Takes the file's lock, waiting for another program to release it, but not for ever: a program
// that was stopped while it held the lock must not stop this one too.
int LockWithin(backend::TAppendFile& file, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int error = file.TryLock();
        if (error != backend::LockHeldError || std::chrono::steady_clock::now() >= deadline)
            return error;
        // A line takes another program well under a millisecond to write.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
}  // namespace

void WriteLn(TTextFile& file, const AnsiString& line) {
    const AnsiString text = line + "\r\n";
    if (const int error = LockWithin(file.file_, LockPatience)) RaiseInOutError(error);
    const int error = file.file_.WriteAll(text.data(), text.size());
    file.file_.Unlock();
    if (error) RaiseInOutError(error);
}

void WriteLnsUnderHeader(TTextFile& file, const AnsiString& header,
                         const std::vector<AnsiString>& lines) {
    if (const int error = LockWithin(file.file_, LockPatience)) RaiseInOutError(error);
    std::int64_t size = 0;
    int error = file.file_.Size(size);
    if (!error) {
        AnsiString text = size == 0 ? header + "\r\n" : AnsiString();
        for (const AnsiString& line : lines) text += line + "\r\n";
        error = file.file_.WriteAll(text.data(), text.size());
    }
    file.file_.Unlock();
    if (error) RaiseInOutError(error);
}

void CloseFile(TTextFile& file) {
    if (const int error = file.file_.Close()) RaiseInOutError(error);
}
