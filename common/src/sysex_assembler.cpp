/*
 * Implements the byte rules declared with SysexAssembler. Feed walks each word's four bytes from
 * the lowest, storing the bytes from F0 to F7 in the caller's buffer, while m_overlong marks a
 * message being skipped up to its F7. Once a message is complete, Feed returns true without
 * reading until Restart.
 */
#include "sysex_assembler.h"

#include <cstring>

namespace {

bool IsRealtime(uint8_t byte) { return byte >= 0xF8; }
bool IsStatus(uint8_t byte) { return byte >= 0x80; }

}  // namespace

SysexAssembler::SysexAssembler(uint8_t* buffer) : m_buffer(buffer) { Restart(); }

void SysexAssembler::Clear()
{
    std::memset(m_buffer, 0, SYSEX_ASSEMBLER_LEN);
    m_stored = 0;
}

void SysexAssembler::Restart()
{
    Clear();
    m_complete = false;
    m_overlong = false;
}

bool SysexAssembler::Feed(uint32_t word)
{
    if (m_complete) return true;
    for (int b = 0; b < 4; ++b) {
        const uint8_t byte = static_cast<uint8_t>((word >> (8 * b)) & 0xFF);
        if (IsRealtime(byte)) {
            if (b == 0) return false;  // a real-time message fills its event alone
            continue;                  // packed between SysEx bytes
        }
        // F0 is checked before m_overlong, so a new message also ends the skipping of an overlong
        // one.
        if (byte == 0xF0) {
            Clear();
            m_overlong = false;
            m_buffer[m_stored++] = byte;
            continue;
        }
        if (m_overlong) {
            if (byte == 0xF7) {
                m_overlong = false;
                return false;  // the end of a message too long to keep
            }
            if (IsStatus(byte)) return false;
            continue;
        }
        if (m_stored == 0) return false;  // outside a message
        if (byte != 0xF7 && IsStatus(byte)) return false;  // a message of its own
        // The buffer holds F0 and F7 too, so at most 126 bytes fit between them; a 129th byte
        // drops the message, even when it is F7.
        if (m_stored == SYSEX_ASSEMBLER_LEN) {
            Clear();
            m_overlong = byte != 0xF7;
            if (!m_overlong) return false;
            continue;
        }
        m_buffer[m_stored++] = byte;
        if (byte == 0xF7) {
            m_complete = true;
            return true;
        }
    }
    return false;
}
