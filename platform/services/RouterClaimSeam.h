// The claim of a router that the address dialogs make: the program's rendezvous while it lives,
// a script in a test.
#pragma once

#include <functional>

#include "platform/core/Seam.h"
#include "platform/core/System.h"

// As ClaimRouter (platform/services/Rendezvous.h) answers.
using TRouterClaim = std::function<bool(const AnsiString& address)>;
TSeam<TRouterClaim>& RouterClaimSeam();
