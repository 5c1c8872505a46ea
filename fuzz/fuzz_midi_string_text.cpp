// The MIDI string as text and the same-value mask over any records: input bytes 0-63
// are two records, the rest a text as it might be pasted. Nothing is written past a
// record, a stored text reads back in upper case, and the mask is symmetric.
#include <cctype>

#include "assign_fields.h"
#include "codec_fuzz.h"

using namespace codec_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    All_Params pair[2];
    std::memset(pair, 0, sizeof pair);
    std::memcpy(pair, data, size < sizeof pair ? size : sizeof pair);
    wxString text;
    for (size_t i = sizeof pair; i < size && text.length() < 64; ++i) text += wxUniChar(data[i]);

    const uint32_t ab = SameValueBits(pair[0], "a", pair[1], "b");
    Require(ab == SameValueBits(pair[1], "b", pair[0], "a"), "mask not symmetric");
    Require(SameValueBits(pair[0], "a", pair[0], "a") == 0xFFFFFFFFu, "a record differs from itself");
    Require((ab >> 23) == 0x1FF, "bits 23-31 cleared");

    Output<sizeof(All_Params)> out;
    std::memcpy(out.data(), &pair[0], sizeof(All_Params));
    All_Params* record = reinterpret_cast<All_Params*>(out.data());
    const int n = StoreMidiStringText(*record, text);
    Require(out.GuardsIntact(), "wrote outside the record");
    Require(n >= 0 && n <= MIDI_STRING_MAX, "stored length");
    Require(MidiStringText(*record).length() == 2u * StringLength(*record), "text length");
    if (n > 0) {
        bool hex = true;
        for (int i = 0; i < 2 * n; ++i) hex = hex && std::isxdigit(static_cast<unsigned char>(data[sizeof pair + i]));
        if (hex) Require(MidiStringText(*record) == text.Left(2 * n).Upper(), "hex text does not read back");
    }
    const FixedChannel fixed = FixedChannelFromText(MidiStringText(*record));
    if (fixed.kind == FIXED_CHANNEL) Require(fixed.item == MidiStringChannel(*record), "channel of text and record");
    SetMidiStringChannel(*record, data[0] % 17);
    Require(out.GuardsIntact(), "channel rewrite outside the record");
    return 0;
}
