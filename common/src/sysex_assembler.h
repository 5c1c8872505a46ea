// Assembles one SysEx message from the 32-bit words of MIDI input events, as the
// receive loop reads them: bytes from the lowest to the highest of each word.
#pragma once

#include <cstdint>

#define SYSEX_ASSEMBLER_LEN 128

// Rules, byte by byte:
// - real-time bytes (F8-FF) are skipped wherever they appear; one in the lowest byte is a
//   real-time message filling its event, whose other bytes are dropped with it;
// - F0 starts a message, also in the middle of one (the earlier bytes are forgotten);
// - outside a message any other byte drops the rest of its event;
// - another status byte (80-EF, F1-F6) is a message of its own: the rest of its event
//   is dropped and the SysEx in progress goes on with the next event;
// - F7 ends the message; what follows it in the same word is ignored;
// - a message longer than the buffer is dropped up to its F7 and listening goes on.
class SysexAssembler {
public:
    // `buffer` holds SYSEX_ASSEMBLER_LEN bytes; it is cleared here and by Restart.
    explicit SysexAssembler(uint8_t* buffer);

    // Forgets the message and clears the buffer.
    void Restart();
    // Takes one event's word; true once the message is complete.
    bool Feed(uint32_t word);

    bool Complete() const { return m_complete; }
    unsigned Length() const { return m_stored; }

private:
    void Clear();

    uint8_t* m_buffer;
    unsigned m_stored = 0;
    bool m_complete = false;
    bool m_overlong = false;
};
