// The log's folder, as the build was configured.
#include "platform/services/LogFolder.h"

#include <cstdio>
#include <cstring>

#include "BuildConfig.h"
#include "platform/backends/xdg/XdgFolders.h"
#include "platform/core/SysUtils.h"

// With the build's switch on, a folder under the state home, with its trailing '/'; otherwise the
// folder that holds the program's own file.
AnsiString LogFolder() {
    if (ZelmarLogInStateHome) return XdgStateHome() + "/zelmar-status/";
    return ExtractFilePath(ExpandFileName(ParamStr(0)));
}

AnsiString MakeLogFolder() {
    const AnsiString folder = LogFolder();
    if (ZelmarLogInStateHome) {
        // A failure is only reported on stderr; the folder is returned all the same.
        if (const int error = MakePrivateFolders(folder)) {
            std::fprintf(stderr, "zelmar-status: cannot make the log's folder %s: %s\n",
                         folder.c_str(), std::strerror(error));
        }
    }
    return folder;
}
