// Seams: each implementation through which the platform reaches the outside world (HTTP, the
// notification area, the dialogs, the clock, the screen) sits in one. The program installs the
// real implementations once, at start-up (UseSystemBackends); a test replaces one for a scope
// with TOverride, which puts back what was there when the scope ends.
#pragma once

#include <utility>

// One implementation: a std::function, a std::unique_ptr to an interface, or a plain value. An
// empty one (no function, a null pointer) means that none is installed.
template <class T>
class TSeam {
  public:
    TSeam() = default;
    TSeam(const TSeam&) = delete;
    TSeam& operator=(const TSeam&) = delete;

    const T& Get() const { return value_; }

    // Installs `value` and answers what it replaces.
    T Install(T value) {
        ++generation_;
        return std::exchange(value_, std::move(value));
    }

    // Changes with every Install, so that state kept for one implementation (what it was asked
    // before) can be dropped when another comes.
    unsigned Generation() const { return generation_; }

  private:
    T value_{};
    unsigned generation_ = 0;
};

// Installs an implementation for the life of the scope.
template <class T>
class [[nodiscard]] TOverride {
  public:
    template <class U>
    TOverride(TSeam<T>& seam, U&& value)
        : seam_(seam), saved_(seam.Install(T(std::forward<U>(value)))) {}
    ~TOverride() { seam_.Install(std::move(saved_)); }
    TOverride(const TOverride&) = delete;
    TOverride& operator=(const TOverride&) = delete;

  private:
    TSeam<T>& seam_;
    T saved_;
};

template <class T, class U>
TOverride(TSeam<T>&, U&&) -> TOverride<T>;
