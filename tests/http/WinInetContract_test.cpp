// The WinINet contract (WinInetContract.h) against the libcurl backend with router-sim on
// loopback, and against the scripted fake that the units' own tests use, which serves
// router-sim's own pages.
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/backends/curl/CurlHttp.h"
#include "platform/backends/fake/FakeWinInet.h"
#include "platform/controls/Forms.h"
#include "tests/http/WinInetContract.h"
#include "tools/router-sim/Pages.h"

namespace {
// router-sim's modes as the fake can script them: what its requests and reads give. The fake
// neither waits nor talks to anybody.
class ScriptedRouter : public TRouter {
  public:
    ScriptedRouter(std::string address, const std::string& mode) : address_(std::move(address)) {
        SetMode(mode);
    }
    std::string Host() const override { return address_; }
    void SetMode(const std::string& mode) override {
        const std::string page = StatusPage(TStatusValues{address_, std::chrono::hours(50)});
        fake_->SendResults.clear();
        fake_->EndsEarly = false;
        fake_->SetBody(page);
        if (mode == "closed" || mode == "badstatus" || mode == "hang") {
            fake_->SendResults.assign(8, false);
        } else if (mode == "cut-last-byte") {
            CutAt(page, page.size() - 1);
        } else if (mode == "stall" || mode == "cutoff" || mode == "reset") {
            CutAt(page, page.size() / 2);
        } else if (mode != "connected" && mode != "slow") {
            throw std::invalid_argument("the fake has no script for the mode " + mode);
        }
    }

  private:
    void CutAt(const std::string& page, std::size_t size) {
        fake_->SetBody(page.substr(0, size));
        fake_->EndsEarly = true;
    }

    std::string address_;
    FakeWinInetScope fake_;
};

std::string Address(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

const BackendCase Curl = WireBackend(
    "Curl",
    [](TRequestLimits limits) {
        Application.Initialize();  // the sends wait in the message loop
        return MakeCurlHttp(limits);
    },
    [](int number) { return Address("127.93.1.", number); });

const BackendCase Fake{
    "Fake",
    [](int number, const std::string& mode, TRequestLimits) -> std::unique_ptr<TRouter> {
        return std::make_unique<ScriptedRouter>(Address("127.93.2.", number), mode);
    },
    [](int number) { return Address("127.93.2.", number); }};

INSTANTIATE_TEST_SUITE_P(Backends, WinInetContract, ::testing::Values(Curl, Fake), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, WinInetWireContract,
                         ::testing::ValuesIn(OnTheWire({Curl, Fake})), BackendName);
}  // namespace
