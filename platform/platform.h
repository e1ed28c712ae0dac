// The game's only door to the machine: window, drawing, text, sound, input,
// files, time and chance. Nothing under shell/, battle/ or patterns/ includes
// anything from SDL; they call these operations, which a backend carries out.
//
// Conventions shared by every operation:
// - Handles are ints; -1 means failure unless an operation says otherwise.
//   Any unknown handle (including -1) is accepted everywhere and does nothing.
// - A picture, strip, sound, font or file that fails to load or open is also
//   named on stderr with the reason, one line each; the game need not check.
// - Every text that crosses this boundary is in code page 932 (Shift-JIS).
// - `transparent` 1 honours the picture's alpha (a picture without alpha
//   leaves pure black undrawn); 0 covers the picture's whole rectangle.
#pragma once

#include <cstdint>

// ---- Window and frame -------------------------------------------------------
int SetRunWhileInactive(int flag);
int SetWindowResizable(int resizable, int stretchToClient);
int SetLogFileOutput(int flag);
int SetFullScreenFitMode(int mode);
int SetWindowIconResource(int resourceId);
int SetWindowCaption(const char* text);
int ChangeWindowMode(int windowed);
int SetScreenMode(int width, int height, int colourBits, int refreshRate);

// 0 on success, -1 on failure (no window, no renderer, second running copy).
int InitializeLibrary();
// Closes the window and releases every image, font, sound and file handle.
int ShutdownLibrary();

constexpr int BackBufferScreen = -2;
int SelectDrawTarget(int target);
// Shows the back buffer (the on-screen log is drawn over it first); waits for
// the display's refresh. 0, or -1 on failure.
int PresentFrame();
// 0, or -1 once the window has been closed.
int PumpMessages();
// Clears the whole back buffer to black. 0, or -1 on failure.
int ClearDrawTarget();

// ---- Images -----------------------------------------------------------------
// A PNG file -> image handle, -1 when missing or undecodable, or larger than
// 4096 (or the renderer's largest texture) on a side.
int LoadImageFile(const char* path);
// Cuts the picture into `count` tiles of tileWidth x tileHeight, left to right
// and top to bottom from the top-left corner (perRow across, rows down), and
// stores one handle per tile in handles[0..count-1]. 0, or -1 on failure (then
// every handle written is -1).
int LoadImageTiles(const char* path, int count, int perRow, int rows, int tileWidth, int tileHeight,
                   int* handles);

// ---- Drawing ------------------------------------------------------------------
int DrawImage(int x, int y, int image, int transparent);
int DrawImageF(float x, float y, int image, int transparent);
int DrawImageMirroredF(float x, float y, int image, int transparent);
// Centre at (cx, cy), scaled, turned by `angle` radians; positive angles turn
// clockwise on screen.
int DrawImageRotatedF(float cx, float cy, double scale, double angle, int image, int transparent);
// The picture's top-left, top-right, bottom-right and bottom-left corners at
// the four points; a quad that is no parallelogram is drawn as a 7x7 mesh.
int DrawImageOnQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                    int image, int transparent);
// A thickness above 1 is a band centred on the line.
int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned int colour, int thickness);
// Right and bottom edges exclusive.
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned int colour, int filled);
// Later drawing is clipped to the rectangle (right and bottom exclusive).
int SetClipArea(int x1, int y1, int x2, int y2);

enum class BlendKind : int { None = 0, Alpha = 1, Add = 2 };
// Alpha: src*a + dst*(1-a); Add: dst + src*a; a = source alpha * parameter / 255.
int SetBlendMode(BlendKind kind, int parameter);

enum class FilterMode : int { Nearest = 0, Bilinear = 1 };
int SetFilterMode(FilterMode mode);

unsigned int MakeColour(int red, int green, int blue);

// ---- Text ---------------------------------------------------------------------
namespace FontStyle {
constexpr int Antialiased = 1;
constexpr int Outline = 2;
}  // namespace FontStyle

// size: cell height in pixels. style: FontStyle bits. The last four arguments
// keep the library's defaults (-1, -1, 0, -1). -> font handle or -1.
int CreateFontToHandle(const char* face, int size, int thickness, int style, int charSet, int edgeSize,
                       int italic, int reuseHandle);
// Top-left at (x, y). outlineColour 0 is black.
int DrawTextWithFont(int x, int y, const char* text, unsigned int colour, int font,
                     unsigned int outlineColour = 0);
int DrawFormattedWithFont(int x, int y, unsigned int colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The default font: a 16-pixel gothic, not antialiased, no outline.
int DrawTextDefault(int x, int y, const char* text, unsigned int colour);
int DrawFormattedDefault(int x, int y, unsigned int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Width in pixels of the first `byteCount` bytes of `text` in the default font.
int MeasureTextDefault(const char* text, int byteCount);

// ---- Sound --------------------------------------------------------------------
// A WAV or MP3 file with `voices` voices that can sound at once -> handle or -1.
int LoadSound(const char* path, int voices);
// Gain 50*log10(volume/255) dB, never below -100 dB; 0 is silent.
int SetSoundVolume(int volume, int sound);

enum class PlaybackMode : int { Background = 1, Loop = 3 };
// Takes the sound's next voice in turn, stops it if it sounds, starts it from
// its beginning. Never waits.
int StartSound(int sound, PlaybackMode mode, int restart);
// Stops every voice of the sound.
int HaltSound(int sound);

// ---- Input --------------------------------------------------------------------
// One byte per DirectInput key code, 1 while the key is down.
int ReadKeyboardState(char keys[256]);
// Bits of joypad `pad` (1 = the first): 0 down, 1 left, 2 right, 3 up, 4+n button n.
int ReadPadState(int pad);

// ---- Files ----------------------------------------------------------------------
// -> file handle, 0 (not -1) when the file cannot be opened. A byte-order mark
// selects UTF-16 or UTF-8; the text reaches the game in code page 932.
int OpenReadFile(const char* path);
// scanf rules on the file's text -> number of items assigned; at the end of
// the file it assigns nothing (and returns -1). Numbers that overflow an int
// are clamped.
int ScanFileFormatted(int file, const char* format, ...) __attribute__((format(scanf, 2, 3)));
// Reads up to CR LF (consumed, not stored) or the end of the file, storing at
// most size-1 bytes and a terminating zero -> bytes stored, or -1 at the end
// of the file (the buffer then stays as it was).
int ReadFileLine(char* buffer, int size, int file);
// Closes a file.
int ReleaseHandle(int handle);

// ---- Time, chance and log -----------------------------------------------------------
// Milliseconds of the system timer; a 31-bit count that wraps to 0.
int GetMillisecondCount();
// The operating system's sleep; called once per frame, also with 0.
int Sleep(int milliseconds);
// A uniform integer from 0 to n inclusive (Mersenne Twister).
int RandomUpTo(int n);
// printf-style text into the on-screen log, shown at every PresentFrame.
int PrintToScreenLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Test hooks (not traced; inert in the real game) ----------------------------------
// Options that only the headless runner sets. The game reads them once at
// start-up; the real game always sees the defaults.
struct TestOptions {
    int battleDifficulty = -1;  // -1: no direct battle start
    int battleShotType = 0;
    int battlePhase = 0;
    bool invincible = false;
};
const TestOptions& GetTestOptions();
// True when the runner records one state line per frame (--dump).
bool StateDumpWanted();
// Appends one state line (without the frame number and newline) for the
// current frame; ignored unless StateDumpWanted().
void WriteStateDump(const char* line);
