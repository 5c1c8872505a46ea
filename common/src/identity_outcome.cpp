#include "identity_outcome.h"

#include "cross_functions.h"

IdentityEnd IdentityOutcome(const IdentitySteps& s)
{
    if (s.built == SYSEX_INVALID_REQUEST) return IdentityEnd::Quiet;
    if (s.sent < 0) return IdentityEnd::WriteError;
    if (s.waited == 1) return s.status >= 240 ? IdentityEnd::SysexError : IdentityEnd::Quiet;
    // A cancelled wait reports status 0, which is no reply at all.
    if (s.cancelled) return IdentityEnd::Quiet;
    return s.status < 240 ? IdentityEnd::Connected : IdentityEnd::SysexError;
}
