// Key codes of the SDL input device, and its joypad: game controllers,
// plain joysticks and hotplug, driven through SDL's own virtual joysticks so
// no hardware and no display are needed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlInput.h"

namespace {

// Unmapped scancodes such as UNKNOWN and F24, and numbers outside SDL's scancode range like −1 and
// 100000, all read as 0.
TEST(SdlKeyMap, KeysTheGameReads) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_1, 2},       {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_Q, 16},      {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_X, 45},      {SDL_SCANCODE_C, 46},      {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F12, 88},    {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},  {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_F24, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::directInputCode(c.scancode), c.code) << c.scancode;
    EXPECT_EQ(platform::directInputCode(-1), 0);
    EXPECT_EQ(platform::directInputCode(100000), 0);
}

TEST(SdlKeyMap, LettersAndDigitsAllMapToDistinctCodes) {
    std::set<int> codes;
    // SDL numbers A to Z, then 1 to 9 and 0, in one unbroken run. So this loop covers all 36 keys,
    // and a set of 36 entries proves no two share a code.
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_0; ++sc) {
        const int code = platform::directInputCode(sc);
        EXPECT_GT(code, 0) << sc;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 36u);
}

TEST(SdlInputDevice, NoWindowAndNoPadReadAsNothing) {
    platform::SdlInput input;
    char keys[256];
    // Only one byte is preset and the rest is left uninitialised, so the check below requires
    // readKeyboard to write all 256 bytes as 0 when there is no window.
    keys[44] = 7;
    input.readKeyboard(keys);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], 0) << i;
    // Reading twice checks that an absent pad stays 0 on later frames too.
    EXPECT_EQ(input.readPad(), 0);
    EXPECT_EQ(input.readPad(), 0);
}

// The pad word as the README's controls table promises it.
constexpr int Down = 1 << 0, Left = 1 << 1, Right = 1 << 2, Up = 1 << 3;
// Buttons start at bit 4, above the four directions: Cancel is bit 4, Decide bit 5, Slow bit 8 and
// Pause bit 13.
constexpr int button(int n) { return 1 << (4 + n); }
constexpr int Cancel = button(0), Decide = button(1), Slow = button(4), Pause = button(9);

// The cases put sticks at DeadZone and one step past it, so a move reads only when its size is
// strictly greater than DeadZone.
constexpr Sint16 DeadZone = platform::SdlInput::DeadZone;

struct AxisAt {
    int axis;
    Sint16 value;
};

// What one case holds down on a virtual device (every other input at rest)
// and the pad word the game must read.
struct PadCase {
    const char* name;
    std::vector<int> buttons;
    std::vector<AxisAt> axes;
    // Used only on devices that declare a hat; the controllers here have none and pass 0.
    Uint8 hat;
    int bits;
};

// A joystick that lives only inside SDL, attached and driven by the test.
class VirtualPad {
public:
    explicit VirtualPad(const SDL_VirtualJoystickDesc& desc) : desc_(desc) {
        // Attach returns a device index, or a negative value on failure; then joystick_ stays
        // null, which attached() reports.
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }

    int deviceIndex() const {
        // Device indices shift as other joysticks come and go, so the index is looked up from the
        // instance id each time; −1 means SDL no longer lists it.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }

    void detach() {
        if (!joystick_) return;
        // The index is found while the joystick is still open, because the instance id is read
        // from the open handle. The null check makes a later detach, such as the destructor's, do
        // nothing.
        const int index = deviceIndex();
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }

    // Everything released, sticks centred, triggers (a controller's last two
    // axes) all the way out.
    void rest() {
        for (int n = 0; n < desc_.nbuttons; ++n) SDL_JoystickSetVirtualButton(joystick_, n, 0);
        for (int a = 0; a < desc_.naxes; ++a) SDL_JoystickSetVirtualAxis(joystick_, a, restValue(a));
        for (int h = 0; h < desc_.nhats; ++h) SDL_JoystickSetVirtualHat(joystick_, h, SDL_HAT_CENTERED);
    }

    void hold(const PadCase& c) {
        // Each case starts from rest, so nothing from the previous case stays held; SDL's set
        // calls fail for numbers the device does not declare, which the EXPECTs report.
        rest();
        for (int n : c.buttons) EXPECT_EQ(SDL_JoystickSetVirtualButton(joystick_, n, 1), 0) << n;
        for (const AxisAt& a : c.axes) EXPECT_EQ(SDL_JoystickSetVirtualAxis(joystick_, a.axis, a.value), 0) << a.axis;
        if (desc_.nhats > 0) SDL_JoystickSetVirtualHat(joystick_, 0, c.hat);
    }

private:
    Sint16 restValue(int axis) const {
        // A trigger's raw axis runs from fully out at the minimum to fully pulled at the maximum,
        // so 0 would leave it half pulled. Only a game controller's two trigger axes rest at the
        // minimum; every other axis rests at the centre.
        const bool trigger = desc_.type == SDL_JOYSTICK_TYPE_GAMECONTROLLER &&
                             (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        return trigger ? SDL_JOYSTICK_AXIS_MIN : 0;
    }

    SDL_VirtualJoystickDesc desc_;
    SDL_Joystick* joystick_ = nullptr;
};

// A game controller whose virtual buttons and axes carry SDL's own numbers:
// every button up to the d-pad and all six axes are declared, so SDL's
// mapping for it puts controller button b on virtual button b.
SDL_VirtualJoystickDesc controllerDesc() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Both masks set every declared bit, telling SDL that each button and axis exists.
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.axis_mask = (1u << desc.naxes) - 1;
    return desc;
}

SDL_VirtualJoystickDesc joystickDesc(int axes, int hats, int buttons) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // With this type and no masks, SDL does not treat the device as a game controller, which the
    // plain-joystick test asserts, so its raw axes, hat and button numbers are read.
    desc.type = SDL_JOYSTICK_TYPE_ARCADE_STICK;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nhats = static_cast<Uint16>(hats);
    desc.nbuttons = static_cast<Uint16>(buttons);
    return desc;
}

// Owns the joystick subsystem for one test and gives it back as it found it,
// so the rest of the binary is unaffected. The pad path needs no window: the
// subsystem brings up SDL's events, never its video.
class SdlPad : public testing::Test {
protected:
    void SetUp() override {
        // The state before SetUp is kept so TearDown can check that the input device gave back
        // every subsystem reference it took.
        initBefore_ = SDL_WasInit(SDL_INIT_GAMECONTROLLER);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Set only after a successful init, so TearDown never quits a subsystem this fixture did
        // not start.
        started_ = true;
        // The game reads the first joystick, so a real one plugged into this
        // machine would be read in place of the virtual ones.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is connected";
        // The device is built only once the subsystem is up and no real pad is present; a skipped
        // test leaves it empty.
        input.emplace();
    }

    void TearDown() override {
        // The input device lets go of its joystick first, then the virtual pads are closed and
        // detached, and only then is the subsystem quit.
        input.reset();
        pads_.clear();
        if (!started_) return;
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), initBefore_) << "the input device kept SDL's pad subsystem";
    }

    VirtualPad& attach(const SDL_VirtualJoystickDesc& desc) {
        // Pads are held by pointer, so a returned reference stays valid as the vector grows. The
        // reference is returned even when attaching failed, so callers assert attached().
        pads_.push_back(std::make_unique<VirtualPad>(desc));
        EXPECT_TRUE(pads_.back()->attached()) << SDL_GetError();
        return *pads_.back();
    }

    void expectCases(VirtualPad& pad, const std::vector<PadCase>& cases) {
        for (const PadCase& c : cases) {
            pad.hold(c);
            // One hold, then exactly one read: the word must be right on the first frame after the
            // change.
            EXPECT_EQ(input->readPad(), c.bits) << c.name;
        }
        // The final rest and read catch a bit that stays set after its input is released.
        pad.rest();
        EXPECT_EQ(input->readPad(), 0) << "at rest after the cases";
    }

    std::optional<platform::SdlInput> input;

private:
    Uint32 initBefore_ = 0;
    bool started_ = false;
    std::vector<std::unique_ptr<VirtualPad>> pads_;
};

TEST_F(SdlPad, GameControllerGivesTheButtonsOfTheControlsTable) {
    VirtualPad& pad = attach(controllerDesc());
    ASSERT_TRUE(pad.attached());
    ASSERT_TRUE(SDL_IsGameController(pad.deviceIndex()));
    {
        // The cases name the controller's buttons by virtual button number.
        SDL_GameController* check = SDL_GameControllerOpen(pad.deviceIndex());
        ASSERT_NE(check, nullptr) << SDL_GetError();
        // Each controller button must be bound to the virtual button of the same number, which
        // lets the cases pass SDL_CONTROLLER_BUTTON_* straight to hold.
        for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
            const SDL_GameControllerButtonBind bind =
                SDL_GameControllerGetBindForButton(check, static_cast<SDL_GameControllerButton>(b));
            EXPECT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON) << b;
            EXPECT_EQ(bind.value.button, b);
        }
        SDL_GameControllerClose(check);
    }

    // Negative Y is up. The left stick and d-pad give directions; face buttons, shoulders,
    // triggers, back, start, stick clicks and home fill button bits 0 to 12, and the right stick
    // adds nothing. A trigger at its raw maximum sets its bit; at −16384, a quarter of its range
    // in, it does not.
    const Sint16 Min = SDL_JOYSTICK_AXIS_MIN, Max = SDL_JOYSTICK_AXIS_MAX;
    const int X = SDL_CONTROLLER_AXIS_LEFTX, Y = SDL_CONTROLLER_AXIS_LEFTY;
    const std::vector<PadCase> cases = {
        {"nothing held", {}, {}, 0, 0},
        {"d-pad up", {SDL_CONTROLLER_BUTTON_DPAD_UP}, {}, 0, Up},
        {"d-pad down", {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {}, 0, Down},
        {"d-pad left", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {}, 0, Left},
        {"d-pad right", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {}, 0, Right},
        {"d-pad up and left", {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {}, 0, Up | Left},
        {"stick full left", {}, {{X, Min}}, 0, Left},
        {"stick full right", {}, {{X, Max}}, 0, Right},
        {"stick full up", {}, {{Y, Min}}, 0, Up},
        {"stick full down", {}, {{Y, Max}}, 0, Down},
        {"stick just past the dead zone right", {}, {{X, DeadZone + 1}}, 0, Right},
        {"stick just past the dead zone up", {}, {{Y, -DeadZone - 1}}, 0, Up},
        {"stick at the dead zone's edge", {}, {{X, DeadZone}, {Y, -DeadZone}}, 0, 0},
        {"stick inside the dead zone", {}, {{X, -DeadZone}, {Y, DeadZone}}, 0, 0},
        {"stick down and right", {}, {{X, 20000}, {Y, 20000}}, 0, Down | Right},
        {"right stick is not read", {}, {{SDL_CONTROLLER_AXIS_RIGHTX, Min}, {SDL_CONTROLLER_AXIS_RIGHTY, Max}}, 0, 0},
        {"bottom face button decides", {SDL_CONTROLLER_BUTTON_A}, {}, 0, Decide},
        {"left face button cancels", {SDL_CONTROLLER_BUTTON_X}, {}, 0, Cancel},
        {"right face button", {SDL_CONTROLLER_BUTTON_B}, {}, 0, button(2)},
        {"top face button", {SDL_CONTROLLER_BUTTON_Y}, {}, 0, button(3)},
        {"left shoulder slows", {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {}, 0, Slow},
        {"right shoulder", {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, {}, 0, button(5)},
        {"left trigger pulled", {}, {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, Max}}, 0, button(6)},
        {"right trigger pulled", {}, {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Max}}, 0, button(7)},
        {"triggers touched lightly", {}, {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, -16384}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -16384}}, 0, 0},
        {"back", {SDL_CONTROLLER_BUTTON_BACK}, {}, 0, button(8)},
        {"start pauses", {SDL_CONTROLLER_BUTTON_START}, {}, 0, Pause},
        {"left stick click", {SDL_CONTROLLER_BUTTON_LEFTSTICK}, {}, 0, button(10)},
        {"right stick click", {SDL_CONTROLLER_BUTTON_RIGHTSTICK}, {}, 0, button(11)},
        {"home", {SDL_CONTROLLER_BUTTON_GUIDE}, {}, 0, button(12)},
        {"shooting slowly while moving left",
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {{X, Min}}, 0, Decide | Slow | Left},
    };
    expectCases(pad, cases);
}

TEST_F(SdlPad, PlainJoystickGivesItsAxesHatAndRawButtonNumbers) {
    // Two axes, one hat and 32 buttons: axis 0 gives left and right, axis 1 up and down, and raw
    // button n lands on button(n).
    VirtualPad& pad = attach(joystickDesc(2, 1, 32));
    ASSERT_TRUE(pad.attached());
    ASSERT_FALSE(SDL_IsGameController(pad.deviceIndex()));

    const Sint16 Min = SDL_JOYSTICK_AXIS_MIN, Max = SDL_JOYSTICK_AXIS_MAX;
    // Button n is bit 4 + n, so button 26 is bit 30, the highest below an int's sign bit; buttons
    // 27 and up have no bit and are dropped.
    const std::vector<PadCase> cases = {
        {"nothing held", {}, {}, SDL_HAT_CENTERED, 0},
        {"first axis left", {}, {{0, Min}}, SDL_HAT_CENTERED, Left},
        {"first axis right", {}, {{0, Max}}, SDL_HAT_CENTERED, Right},
        {"second axis up", {}, {{1, Min}}, SDL_HAT_CENTERED, Up},
        {"second axis down", {}, {{1, Max}}, SDL_HAT_CENTERED, Down},
        {"axes just past the dead zone", {}, {{0, -DeadZone - 1}, {1, DeadZone + 1}}, SDL_HAT_CENTERED, Left | Down},
        {"axes at the dead zone's edge", {}, {{0, DeadZone}, {1, -DeadZone}}, SDL_HAT_CENTERED, 0},
        {"hat up", {}, {}, SDL_HAT_UP, Up},
        {"hat down", {}, {}, SDL_HAT_DOWN, Down},
        {"hat left", {}, {}, SDL_HAT_LEFT, Left},
        {"hat right", {}, {}, SDL_HAT_RIGHT, Right},
        {"hat up and left", {}, {}, SDL_HAT_LEFTUP, Up | Left},
        {"hat down and right", {}, {}, SDL_HAT_RIGHTDOWN, Down | Right},
        {"button 0 cancels", {0}, {}, SDL_HAT_CENTERED, Cancel},
        {"button 1 decides", {1}, {}, SDL_HAT_CENTERED, Decide},
        {"button 2", {2}, {}, SDL_HAT_CENTERED, button(2)},
        {"button 4 slows", {4}, {}, SDL_HAT_CENTERED, Slow},
        {"button 6", {6}, {}, SDL_HAT_CENTERED, button(6)},
        {"button 9 pauses", {9}, {}, SDL_HAT_CENTERED, Pause},
        {"button 26, the last the word holds", {26}, {}, SDL_HAT_CENTERED, 1 << 30},
        {"buttons past 26 are dropped", {27, 31}, {}, SDL_HAT_CENTERED, 0},
        {"shooting slowly while the hat goes up", {1, 4}, {}, SDL_HAT_UP, Decide | Slow | Up},
    };
    expectCases(pad, cases);
}

TEST_F(SdlPad, PadPluggedInLaterIsPickedUpAndUnpluggingIsSafe) {
    // The device was built with no pad attached, so each later read must notice devices arriving
    // and leaving on its own.
    EXPECT_EQ(input->readPad(), 0) << "no pad at start-up";

    auto controller = std::make_unique<VirtualPad>(controllerDesc());
    ASSERT_TRUE(controller->attached()) << SDL_GetError();
    controller->hold({"bottom face button", {SDL_CONTROLLER_BUTTON_A}, {}, 0, Decide});
    EXPECT_EQ(input->readPad(), Decide) << "controller plugged in after start-up";

    // Destroying the pad detaches it while Decide is held; the read must fall to 0 rather than
    // keep the last state.
    controller.reset();  // pulled out with the button still held
    EXPECT_EQ(input->readPad(), 0) << "controller unplugged";
    EXPECT_EQ(input->readPad(), 0) << "still nothing a frame later";

    // No axes and no hat, so the hold skips its hat value and only buttons can be read.
    auto joystick = std::make_unique<VirtualPad>(joystickDesc(0, 0, 10));
    ASSERT_TRUE(joystick->attached()) << SDL_GetError();
    joystick->hold({"button 9", {9}, {}, 0, Pause});
    EXPECT_EQ(input->readPad(), Pause) << "a joystick with buttons only, plugged in second";
    joystick.reset();
    EXPECT_EQ(input->readPad(), 0) << "joystick unplugged";

    // Reattaching a controller after a joystick checks that the device switches kinds again.
    controller = std::make_unique<VirtualPad>(controllerDesc());
    ASSERT_TRUE(controller->attached()) << SDL_GetError();
    controller->hold({"d-pad left", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {}, 0, Left});
    EXPECT_EQ(input->readPad(), Left) << "controller plugged in again";
}

}  // namespace
