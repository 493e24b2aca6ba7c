// The WinINet contract (WinInetContract.h) against the libcurl backend with router-sim on
// loopback, and against the scripted fake that the units' own tests use.
#include <memory>
#include <string>

#include "platform/backends/curl/CurlWinInet.h"
#include "platform/backends/fake/FakeWinInet.h"
#include "platform/controls/Forms.h"
#include "tests/http/WinInetContract.h"
#include "tests/support/RouterSim.h"
#include "tests/support/StatusPage.h"

namespace {
// router-sim on a 127.93.1.x loopback address, with the curl WinINet backend installed in the HTTP
// seam for as long as the object lives.
class SimulatedRouter : public TRouter {
  public:
    // The number becomes the address's last byte: 5 gives 127.93.1.5.
    explicit SimulatedRouter(int address)
        : http_(HttpSeam(), MakeCurlWinInet()), sim_("127.93.1." + std::to_string(address)) {
        Application.Initialize();  // the sends wait in the message loop
    }
    std::string Host() const override { return sim_.Address(); }
    // The "closed" mode of router-sim, in which the contract expects the send to fail.
    void StopAnswering() override { sim_.SetMode("closed"); }
    void CutPagesShort() override { sim_.SetMode("cutoff"); }

  private:
    const TOverride<std::unique_ptr<TWinInetApi>> http_;
    RouterSim sim_;
};

// The scripted fake WinINet, serving the status page; nothing goes over the wire, so the address
// only names the host.
class ScriptedRouter : public TRouter {
  public:
    explicit ScriptedRouter(int address) : address_("127.93.1." + std::to_string(address)) {
        fake_->SetBody(StatusPage());
    }
    std::string Host() const override { return address_; }
    // Eight sends in a row are scripted to fail.
    void StopAnswering() override { fake_->SendResults.assign(8, false); }
    void CutPagesShort() override {
        const std::string page = StatusPage();
        // Integer halving: a 4001-byte page keeps its first 2000 bytes, and the body is marked as
        // ending early.
        fake_->SetBody(page.substr(0, page.size() / 2));
        fake_->EndsEarly = true;
    }

  private:
    std::string address_;
    FakeWinInetScope fake_;
};

// Each contract case runs once per backend, named Curl or Fake through BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, WinInetContract,
                         ::testing::Values(BackendCase{"Curl",
                                                       [](int address) -> std::unique_ptr<TRouter> {
                                                           return std::make_unique<SimulatedRouter>(
                                                               address);
                                                       }},
                                           BackendCase{"Fake",
                                                       [](int address) -> std::unique_ptr<TRouter> {
                                                           return std::make_unique<ScriptedRouter>(
                                                               address);
                                                       }}),
                         BackendName);
}  // namespace
