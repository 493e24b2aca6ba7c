// The log's folder on Windows: the program is a portable one, unpacked wherever its user wants
// it, and keeps its log beside its own file.
#include "platform/services/LogFolder.h"

#include "platform/core/SysUtils.h"

AnsiString LogFolder() {
    return ExtractFilePath(ExpandFileName(ParamStr(0)));
}

AnsiString MakeLogFolder() {
    return LogFolder();
}
