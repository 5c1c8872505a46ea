// How an identity exchange ends, from the results of its steps.
#pragma once

#include <cstdint>

enum class IdentityEnd {
    Connected,   // the reply was accepted: show the identity, connect
    SysexError,  // the transfer error box with the status, not connected
    WriteError,  // the port's error box (the request was not sent), not connected
    Quiet,       // cancelled or nothing sent: not connected, no box
};

struct IdentitySteps {
    uint8_t built;       // the builder's result: a length, or 254 when there is no message
    int sent;            // the send's result: 0, or a negative port error
    int waited;          // the receive loop's result: 0, or 1 for an event that a read did not deliver
    uint8_t status;      // the receive loop's status
    bool cancelled;      // Cancel was pressed during the wait
};

IdentityEnd IdentityOutcome(const IdentitySteps& steps);
