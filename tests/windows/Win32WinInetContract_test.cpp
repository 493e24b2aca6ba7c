// The WinINet contract (tests/http/WinInetContract.h) against the Win32 backend, real WinINet,
// and the routers that tests/windows/wine-tests.sh started for it.
#include <memory>
#include <string>

#include "platform/backends/win32/Win32HttpBackend.h"
#include "tests/http/WinInetContract.h"
#include "tests/support/RouterSim.h"

namespace {
class SimulatedRouter : public TRouter {
  public:
    explicit SimulatedRouter(int address)
        : http_(HttpSeam(), MakeWin32WinInet()), sim_("127.102.1." + std::to_string(address)) {}
    std::string Host() const override { return sim_.Address(); }
    void StopAnswering() override { sim_.SetMode("closed"); }
    void CutPagesShort() override { sim_.SetMode("cutoff"); }

  private:
    const TOverride<std::unique_ptr<TWinInetApi>> http_;
    RouterSim sim_;
};

INSTANTIATE_TEST_SUITE_P(Backends, WinInetContract,
                         ::testing::Values(BackendCase{"Win32",
                                                       [](int address) -> std::unique_ptr<TRouter> {
                                                           return std::make_unique<SimulatedRouter>(
                                                               address);
                                                       }}),
                         BackendName);
}  // namespace
