// Installs a fresh fake into a seam for the life of the scope and lets the test reach it.
#pragma once

#include <memory>

#include "platform/core/Seam.h"

template <class Fake, class Interface>
class TFakeScope {
  public:
    explicit TFakeScope(TSeam<std::unique_ptr<Interface>>& seam)
        : TFakeScope(seam, std::make_unique<Fake>()) {}
    Fake& operator*() const { return *fake_; }
    Fake* operator->() const { return fake_; }

  private:
    TFakeScope(TSeam<std::unique_ptr<Interface>>& seam, std::unique_ptr<Fake> fake)
        : fake_(fake.get()), installed_(seam, std::move(fake)) {}
    Fake* fake_;
    TOverride<std::unique_ptr<Interface>> installed_;
};
