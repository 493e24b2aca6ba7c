// Text-file output for appending lines: the runtime's AssignFile, Append, Rewrite, WriteLn and
// CloseFile. An open reports its failure as an error code (the IOResult); a write or a close
// that fails raises EInOutError, and so does AppendOrCreate.
#pragma once

#include <chrono>
#include <vector>

#include "platform/core/OsFiles.h"
#include "platform/core/System.h"

class TTextFile {
  public:
    TTextFile() = default;
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

  private:
    friend void AssignFile(TTextFile&, const AnsiString&);
    friend int Append(TTextFile&);
    friend int Rewrite(TTextFile&);
    friend void AppendOrCreate(TTextFile&);
    friend void WriteLn(TTextFile&, const AnsiString&);
    friend void WriteLnsUnderHeader(TTextFile&, const AnsiString&, const std::vector<AnsiString>&);
    friend void CloseFile(TTextFile&);
    AnsiString name_;
    // Closes a file still open quietly: the error of a failed write has been raised already.
    backend::TAppendFile file_;
};

// Names the file that the next Append or Rewrite opens.
void AssignFile(TTextFile& file, const AnsiString& name);

// Opens an existing file for writing at its end. Returns 0, or the error code (an errno value)
// when the file is missing or cannot be opened; nothing is raised.
int Append(TTextFile& file);

// Creates the file, empty, for writing. It never replaces or empties a file that exists: that
// is an error (EEXIST) like any other. Returns 0 or the error code; nothing is raised.
int Rewrite(TTextFile& file);

// Append, else Rewrite: the file opened at its end, or made when it is missing; made by another
// program in between, it is appended to. Raises EInOutError when it can be neither: with the
// reason the append failed for a file that exists, the reason the create failed for one that
// does not.
void AppendOrCreate(TTextFile& file);

// Writes line and CR LF straight to the file; no buffer can hold back a write error. A line that
// got in only in part is taken back (the file cut to its length before) before the error is
// raised. The file's lock is held from before the write until after the take-back, so that
// another program that writes the same file never loses a line to it; a lock that another
// program keeps for longer than LockPatience fails the write.
void WriteLn(TTextFile& file, const AnsiString& line);
inline constexpr std::chrono::milliseconds LockPatience{2000};

// Writes each of `lines` with CR LF, as WriteLn does, in one write under one hold of the lock.
// A file that is empty once the lock is held gets `header` first: of several programs that make
// the file at once, exactly one writes it.
void WriteLnsUnderHeader(TTextFile& file, const AnsiString& header,
                         const std::vector<AnsiString>& lines);

// Closes the file; raises EInOutError when the close fails. The file is closed afterwards
// either way.
void CloseFile(TTextFile& file);
