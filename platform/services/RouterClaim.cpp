// Asks the installed claim of a router.
#include "platform/services/Rendezvous.h"
#include "platform/services/RouterClaimSeam.h"

TSeam<TRouterClaim>& RouterClaimSeam() {
    static TSeam<TRouterClaim> seam;
    return seam;
}

bool ClaimRouter(const AnsiString& address) {
    const TRouterClaim& claim = RouterClaimSeam().Get();
    return !claim || claim(address);
}
