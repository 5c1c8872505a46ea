// Where each control of the front panel sits, in view coordinates. The view
// draws the front picture 10 pixels to the left, so picture column = x + 10.
// Shared by the front-panel view and the picture generator (no toolkit here).
#pragma once

namespace vt7q_layout {

constexpr int kSlotCount = 67;
constexpr int kFrontWidth = 800;
constexpr int kFrontHeight = 338;
constexpr int kFrontOffsetX = -10;

// Kinds of items: each has a green and a red highlight picture of one size.
enum ItemKind {
    KIND_BUTTON,
    KIND_CROSSFADER_LEFT,
    KIND_CROSSFADER_RIGHT,
    KIND_ENCODER,
    KIND_FOOTSWITCH,
    KIND_INFRARED,
    KIND_JOYSTICK_BUTTON,
    KIND_JOYSTICK_X,
    KIND_JOYSTICK_Y,
    KIND_KNOB,
    KIND_LFO,
    KIND_SLIDER,
    KIND_RIBBON,
    KIND_COUNT
};

struct KindInfo {
    const char* stem;  // "knob" -> "knob_green.bmp", "knob_red.bmp"
    int width, height;
};

constexpr KindInfo kKinds[KIND_COUNT] = {
    {"button", 22, 13},          {"crossfader_left", 34, 26}, {"crossfader_right", 36, 26},
    {"encoder", 26, 25},         {"footswitch", 59, 8},       {"infrared", 53, 20},
    {"joystick_button", 30, 18}, {"joystick_x", 24, 26},      {"joystick_y", 29, 21},
    {"knob", 34, 33},            {"lfo", 142, 38},            {"slider", 21, 46},
    {"ribbon", 27, 113},
};

struct ItemPlace {
    int kind;
    int x, y;  // top-left corner in view coordinates
};

constexpr int kKnobX[8] = {39, 92, 146, 200, 254, 308, 361, 414};
constexpr int kKnobY[4] = {23, 67, 111, 155};
constexpr int kSliderX[8] = {43, 95, 150, 203, 256, 309, 363, 417};
constexpr int kSliderY = 283;
// Transport buttons Rec, Play, Backward, Stop, Forward; the SHIFT row sits below.
constexpr int kTransportX[5] = {718, 688, 598, 658, 628};
constexpr int kTransportY = 148;
constexpr int kShiftY = 164;

// The item of a slot (0 to 66); slot 5 is the infrared sensor or the ribbon.
constexpr ItemPlace Place(int slot, bool infrared)
{
    if (slot >= 0 && slot <= 4) return {KIND_BUTTON, kTransportX[slot], kTransportY};
    if (slot == 5) return infrared ? ItemPlace{KIND_INFRARED, 718, 17} : ItemPlace{KIND_RIBBON, 753, 52};
    if (slot == 6) return {KIND_JOYSTICK_X, 731, 211};
    if (slot == 7) return {KIND_JOYSTICK_Y, 727, 190};
    if (slot >= 8 && slot <= 39) return {KIND_KNOB, kKnobX[(slot - 8) % 8], kKnobY[(slot - 8) / 8]};
    if (slot >= 40 && slot <= 47) return {KIND_SLIDER, kSliderX[slot - 40], kSliderY};
    if (slot == 48) return {KIND_CROSSFADER_LEFT, 487, 299};
    if (slot == 49) return {KIND_CROSSFADER_RIGHT, 521, 299};
    if (slot >= 50 && slot <= 54) return {KIND_BUTTON, kTransportX[slot - 50], kShiftY};
    if (slot == 55) return {KIND_JOYSTICK_BUTTON, 716, 219};
    if (slot == 56) return {KIND_FOOTSWITCH, 501, 2};
    if (slot == 57) return {KIND_ENCODER, 516, 75};
    if (slot >= 58 && slot <= 65) return {KIND_BUTTON, 473 + 30 * (slot - 58), 266};
    return {KIND_LFO, 470, 187};  // slot 66
}

// The two MIDI lights (12 x 7), drawn over the picture while lit.
constexpr int kLedWidth = 12;
constexpr int kLedHeight = 7;
constexpr int kLedX = 724;
constexpr int kLedInY = 105;
constexpr int kLedOutY = 118;

}  // namespace vt7q_layout
