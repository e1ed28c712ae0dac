// Placeholder: every operation does nothing until the real layer lands.
#include "platform/platform.h"

// Gives each function of the platform interface a body that does no work, so the game builds and
// runs with no window, sound, input or files. Most return 0, but PumpMessages, the loaders,
// CreateFontToHandle and the two file readers return -1. The out-parameters of LoadImageTiles and
// ReadKeyboardState are still filled.
int SetRunWhileInactive(int) { return 0; }
int SetWindowResizable(int, int) { return 0; }
int SetLogFileOutput(int) { return 0; }
int SetFullScreenFitMode(int) { return 0; }
int SetWindowIconResource(int) { return 0; }
int SetWindowCaption(const char*) { return 0; }
int ChangeWindowMode(int) { return 0; }
int SetScreenMode(int, int, int, int) { return 0; }
int InitializeLibrary() { return 0; }
int ShutdownLibrary() { return 0; }
int SelectDrawTarget(int) { return 0; }
int PresentFrame() { return 0; }
int PumpMessages() { return -1; }
int ClearDrawTarget() { return 0; }
int LoadImageFile(const char*) { return -1; }
int LoadImageTiles(const char*, int count, int, int, int, int, int* handles) {
    // Every one of the count slots is set to -1, so a caller reading handles after the -1 return
    // sees no stale values; a count of 0 or less writes nothing.
    for (int i = 0; i < count; ++i) handles[i] = -1;
    return -1;
}
int DrawImage(int, int, int, int) { return 0; }
int DrawImageF(float, float, int, int) { return 0; }
int DrawImageMirroredF(float, float, int, int) { return 0; }
int DrawImageRotatedF(float, float, double, double, int, int) { return 0; }
int DrawImageOnQuad(float, float, float, float, float, float, float, float, int, int) { return 0; }
int DrawLineSegment(int, int, int, int, unsigned int, int) { return 0; }
int DrawRectangle(int, int, int, int, unsigned int, int) { return 0; }
int SetClipArea(int, int, int, int) { return 0; }
int SetBlendMode(BlendKind, int) { return 0; }
int SetFilterMode(FilterMode) { return 0; }
// Packs the channels as 0xRRGGBB, for example 255, 128, 0 gives 0xFF8000.
unsigned int MakeColour(int r, int g, int b) { return (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b); }
int CreateFontToHandle(const char*, int, int, int, int, int, int, int) { return -1; }
int DrawTextWithFont(int, int, const char*, unsigned int, int, unsigned int) { return 0; }
int DrawFormattedWithFont(int, int, unsigned int, int, const char*, ...) { return 0; }
int DrawTextDefault(int, int, const char*, unsigned int) { return 0; }
int DrawFormattedDefault(int, int, unsigned int, const char*, ...) { return 0; }
int MeasureTextDefault(const char*, int) { return 0; }
int LoadSound(const char*, int) { return -1; }
int SetSoundVolume(int, int) { return 0; }
int StartSound(int, PlaybackMode, int) { return 0; }
int HaltSound(int) { return 0; }
int ReadKeyboardState(char keys[256]) {
    // All 256 entries are cleared, so every key reads as 0.
    for (int i = 0; i < 256; ++i) keys[i] = 0;
    return 0;
}
int ReadPadState(int) { return 0; }
int OpenReadFile(const char*) { return 0; }
int ScanFileFormatted(int, const char*, ...) { return -1; }
int ReadFileLine(char*, int, int) { return -1; }
int ReleaseHandle(int) { return 0; }
// With this fixed at 0 and Sleep doing nothing, FrameRateKeeper::update measures no elapsed time
// and never waits, so frames are not paced. Its fps also stays at 0, because every interval comes
// out 0.
int GetMillisecondCount() { return 0; }
int Sleep(int) { return 0; }
int RandomUpTo(int) { return 0; }
int PrintToScreenLog(const char*, ...) { return 0; }
const TestOptions& GetTestOptions() {
    // This function-local static is built on the first call, so every call returns the same
    // default-constructed options.
    static TestOptions options;
    return options;
}
bool StateDumpWanted() { return false; }
void WriteStateDump(const char*) {}
