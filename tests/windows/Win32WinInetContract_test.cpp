// The WinINet contract (tests/http/WinInetContract.h) against the Win32 backend, real WinINet,
// and the routers that tests/windows/wine-tests.sh started for it.
#include <string>

#include "platform/backends/win32/Win32Backends.h"
#include "tests/http/WinInetContract.h"

namespace {
// wine-tests.sh runs routers on 127.102.1.1 to .4 and 127.102.2.1 to .3, and the cases run one
// after another in this process, where the backend keeps connections and logins per host: the
// case that counts connections, the login's two hosts and the cancelled login's host have a
// router each that no other case reaches; the others share one.
std::string Address(int number) {
    switch (number) {
        case KeptAliveRouter:
            return "127.102.2.3";
        case LoginRouter:
            return "127.102.2.1";
        case OtherHostRouter:
            return "127.102.2.2";
        case CancelledLoginRouter:
            return "127.102.1.4";
        default:
            return "127.102.1.1";
    }
}

const BackendCase Win32 = WireBackend("Win32", MakeWin32Http, Address);

INSTANTIATE_TEST_SUITE_P(Backends, WinInetContract, ::testing::Values(Win32), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, WinInetWireContract, ::testing::ValuesIn(OnTheWire({Win32})),
                         BackendName);
}  // namespace
