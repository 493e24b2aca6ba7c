// What the toolkit-free core asks of the operating system's files: the current folder, the
// running program's file and process, a file written line by line at its end, a file read from
// its start, and a file written whole. Errors are the system's own codes (errno values on POSIX);
// 0 means success.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/System.h"

namespace backend {

// The characters after which a file name's folder part ends: "/" on POSIX; "\\", "/" and the
// drive's ":" on Windows.
#ifdef _WIN32
inline constexpr const char* FileNameDelimiters = "\\/:";
#else
inline constexpr const char* FileNameDelimiters = "/";
#endif

// The code Open answers, with `create`, for a file that exists already; and the one TryLock
// answers while another handle holds the lock.
#ifdef _WIN32
inline constexpr int FileExistsError = 80;  // ERROR_FILE_EXISTS
inline constexpr int LockHeldError = 33;    // ERROR_LOCK_VIOLATION
#else
inline constexpr int FileExistsError = EEXIST;
inline constexpr int LockHeldError = EWOULDBLOCK;
#endif

// `name` made absolute against the current folder, "." and ".." resolved by the letters, links
// not followed. A name that ends in a delimiter names a folder and keeps it.
AnsiString FullFileName(const AnsiString& name);

// The full name of the running program's file, whatever folder it was started from and however;
// empty when the system cannot tell.
AnsiString RunningProgramFile();

// The running program's process id, as the system's tools show it.
unsigned long CurrentProcessId();

// An open file, written at its end. Closes itself quietly when still open.
class TAppendFile {
  public:
    TAppendFile() = default;
    TAppendFile(const TAppendFile&) = delete;
    TAppendFile& operator=(const TAppendFile&) = delete;
    ~TAppendFile();

    // Opens `name` for writing at its end, closing whatever was open first. With `create` the
    // file must not exist yet and is made empty; without, it must exist.
    int Open(const AnsiString& name, bool create);
    // Takes the file's exclusive lock if no other handle holds it, without waiting. Every program
    // that writes the file holds it from before a write until after its take-back, so that the
    // length a take-back cuts back to is that of its own write: another program's line that came
    // in between would go with it. The lock is advisory: it binds only the programs that take it.
    int TryLock();
    void Unlock();
    // Writes all of `size` bytes. A write that got in only in part is taken back (the file cut to
    // the length it had) before the error is answered.
    int WriteAll(const char* data, std::size_t size);
    // The file's length in bytes now; 0 or the error code.
    int Size(std::int64_t& size);
    // Closes the file; it is closed afterwards whatever the answer.
    int Close();
    bool IsOpen() const { return handle_ >= 0; }

  private:
    std::intptr_t handle_ = -1;
};

// An open file, read from its start piece by piece. Closes itself.
class TReadFile {
  public:
    TReadFile() = default;
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;
    ~TReadFile();

    int Open(const AnsiString& name);
    // Reads up to `size` bytes into `data`; `got` is 0 at the end of the file.
    int Read(char* data, std::size_t size, std::size_t& got);

  private:
    std::intptr_t handle_ = -1;
};

// Whether an error of Open means that the file, or a folder of its name, is not there.
bool IsMissingFileError(int error);

// Makes `name` hold `data` and nothing else: made when missing, emptied first when not.
int WriteWholeFile(const AnsiString& name, const std::string& data);

// The system's text for an error code.
AnsiString ErrorText(int error);

}  // namespace backend
