// The user-curve check over arbitrary texts: stored entries stay within 0-127, the
// fault's number names a line that exists, and a valid text survives the way back.
#include <cstdlib>
#include <cstring>

#include "cross_functions.h"
#include "user_curves_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    uint8_t curve[USER_CURVE_LEN];
    std::memset(curve, 0xC8, sizeof curve);
    const UserCurveTextCheck check = StoreUserCurveText(text, curve);
    for (int i = 0; i < USER_CURVE_LEN; ++i)
        if (curve[i] != 0xC8 && curve[i] > 127) std::abort();
    if (check.fault != CURVE_TEXT_LINE_COUNT && (check.number < 0 || check.number >= USER_CURVE_LEN)) std::abort();
    if (check.fault == CURVE_TEXT_OK) {
        uint8_t back[USER_CURVE_LEN];
        if (StoreUserCurveText(UserCurveToText(curve), back).fault != CURVE_TEXT_OK) std::abort();
        if (std::memcmp(back, curve, sizeof back) != 0) std::abort();
    }
    UserCurveTextMessage(check);
    return 0;
}
