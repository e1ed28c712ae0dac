// Looks at the real game's window from outside, as a player's desktop would:
// finds the top-level window with the given title on the X display, reads
// back what it shows, saves that as a PNG for a person to look at, and asks
// the window to close the way a window manager's close box does.
//
//   window-probe look TITLE SECONDS OUT.png [AFTER_Z.png]
//   window-probe close TITLE SECONDS
//
// look: exit 0 when the window appeared within SECONDS, is at least 960x720
// and shows a picture (not a blank screen). With AFTER_Z.png it then presses
// and releases Z in the window, as a player would on the title screen, saves
// what the window shows next and asks that the picture changed.
// close: sends the window the close request of a window manager's close box.
// Used by the smoke test of build/tolvi under Xvfb.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string windowTitle(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

Window findByTitle(Display* display, Window from, const std::string& title) {
    if (windowTitle(display, from) == title) return from;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, from, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = findByTitle(display, children[i], title);
    if (children) XFree(children);
    return found;
}

bool savePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// Reads the window's picture back, saves it, and tells how much of it is lit.
bool capture(Display* display, Window window, const char* path, int& width, int& height, double& litShare,
             std::vector<unsigned char>& rgb) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "window-probe: cannot read the window's picture\n");
        return false;
    }
    rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
    long lit = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            unsigned char r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            unsigned char* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            out[0] = r;
            out[1] = g;
            out[2] = b;
            if (r + g + b > 30) ++lit;
        }
    }
    XDestroyImage(image);
    savePng(path, width, height, rgb);
    litShare = static_cast<double>(lit) / (static_cast<double>(width) * height);
    return true;
}

// Presses and releases Z in the window, held for a few frames.
void pressZ(Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XEvent key{};
    key.xkey.display = display;
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(display);
    key.xkey.same_screen = True;
    key.xkey.keycode = XKeysymToKeycode(display, XK_z);
    key.xkey.time = CurrentTime;
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, &key);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &key);
    XFlush(display);
}

// The request a window manager's close box sends.
void requestClose(Display* display, Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    const bool look = argc >= 5 && argc <= 6 && std::strcmp(argv[1], "look") == 0;
    const bool close = argc == 4 && std::strcmp(argv[1], "close") == 0;
    if (!look && !close) {
        std::fprintf(stderr, "usage: window-probe look TITLE SECONDS OUT.png [AFTER_Z.png]\n"
                             "       window-probe close TITLE SECONDS\n");
        return 2;
    }
    const std::string title = argv[2];
    const int seconds = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window-probe: cannot open the X display\n");
        return 1;
    }
    Window window = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!window && std::chrono::steady_clock::now() < deadline) {
        window = findByTitle(display, DefaultRootWindow(display), title);
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!window) {
        std::fprintf(stderr, "window-probe: no window titled \"%s\" within %d s\n", title.c_str(), seconds);
        return 1;
    }
    if (close) {
        requestClose(display, window);
        XCloseDisplay(display);
        return 0;
    }
    // The game loads all of its data before its first frame; on a busy
    // machine that takes a while, so look again until the picture is there.
    double litShare = 0;
    int width = 0, height = 0;
    std::vector<unsigned char> first;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!capture(display, window, argv[4], width, height, litShare, first)) return 1;
    } while (litShare <= 0.3 && std::chrono::steady_clock::now() < deadline);
    std::printf("window %dx%d, %.0f%% of it lit\n", width, height, 100 * litShare);
    if (argc == 6 && litShare > 0.3) {
        pressZ(display, window);
        // The title's text gives way to the menu's items: a visible change.
        double lit2 = 0, changedShare = 0;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            int w2 = 0, h2 = 0;
            std::vector<unsigned char> second;
            if (!capture(display, window, argv[5], w2, h2, lit2, second)) return 1;
            std::size_t changed = 0;
            for (std::size_t i = 0; i + 2 < second.size() && i + 2 < first.size(); i += 3)
                if (first[i] != second[i] || first[i + 1] != second[i + 1] || first[i + 2] != second[i + 2])
                    ++changed;
            changedShare = static_cast<double>(changed) / (static_cast<double>(w2) * h2);
        } while ((lit2 <= 0.3 || changedShare < 0.01) && std::chrono::steady_clock::now() < until);
        std::printf("after Z: %.0f%% of it lit, %.1f%% changed\n", 100 * lit2, 100 * changedShare);
        if (lit2 <= 0.3 || changedShare < 0.01) {
            std::fprintf(stderr, "window-probe: pressing Z changed nothing on screen\n");
            return 1;
        }
    }

    XCloseDisplay(display);

    bool ok = width >= 960 && height >= 720 && litShare > 0.3;
    if (!ok) std::fprintf(stderr, "window-probe: the window is too small or shows no picture\n");
    return ok ? 0 : 1;
}
