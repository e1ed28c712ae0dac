// Which video drivers the game tries for its window, and the line that says
// there is no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/DisplayChoice.h"

namespace {

using Names = std::vector<std::string>;

TEST(SdlDisplayChoice, DriversThatShowNothingAreNeverTried) {
    // SDL's own order on Debian 12, then a wayland that cannot connect.
    const Names all{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
    struct Case {
        const char* waylandDisplay;
        const char* runtimeDir;
        Names tried;
    };
    const Case cases[] = {
        {nullptr, "/run/user/1000", {"x11", "wayland", "KMSDRM"}},
        {"wayland-0", "/run/user/1000", {"x11", "wayland", "KMSDRM"}},
        // No runtime folder: a relative socket name cannot be found.
        {"wayland-0", nullptr, {"x11", "KMSDRM"}},
        {nullptr, "", {"x11", "KMSDRM"}},
        {"/run/user/1000/wayland-0", nullptr, {"x11", "wayland", "KMSDRM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.waylandDisplay ? c.waylandDisplay : "(unset)") + " in " +
                     (c.runtimeDir ? c.runtimeDir : "(unset)"));
        EXPECT_EQ(platform::visibleVideoDrivers(all, c.waylandDisplay, c.runtimeDir), c.tried);
    }
    EXPECT_EQ(platform::visibleVideoDrivers({"OFFSCREEN", "Dummy", ""}, nullptr, "/run"), Names{});
    for (const char* name : {"offscreen", "dummy", "evdev", "DUMMY"})
        EXPECT_TRUE(platform::isInvisibleVideoDriver(name)) << name;
    for (const char* name : {"x11", "wayland", "KMSDRM", "offscreenx", ""})
        EXPECT_FALSE(platform::isInvisibleVideoDriver(name)) << name;
}

TEST(SdlDisplayChoice, TheMissingDisplayIsNamedOnOneLine) {
    struct Case {
        const char* display;
        const char* waylandDisplay;
        const char* said;
    };
    const Case cases[] = {
        {":77", nullptr, "DISPLAY=:77 cannot be opened, WAYLAND_DISPLAY is not set"},
        {nullptr, "wayland-9", "DISPLAY is not set, WAYLAND_DISPLAY=wayland-9 cannot be opened"},
        {"remote:10.0", "wayland-1", "DISPLAY=remote:10.0 cannot be opened, WAYLAND_DISPLAY=wayland-1 cannot be opened"},
        {nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        // Whatever the environment holds cannot break the line.
        {":1\nrm", nullptr, "DISPLAY=:1\\x0Arm cannot be opened, WAYLAND_DISPLAY is not set"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::describeMissingDisplay(c.display, c.waylandDisplay), c.said);
}

}  // namespace
