/*
 * Checks the game's file calls against real files in a per-test scratch folder. OpenReadFile hands
 * out a handle, ScanFileFormatted reads numbers by a scanf-like format, and ReadFileLine takes the
 * rest of the line into a bounded buffer; each call carries on where the last one stopped. Files
 * with a byte order mark read back as code page 932 text. TextFile::fromBytes tests the scan rules
 * without a file, and the suite also covers the end of file, released and unknown handles, and the
 * report lines a failed open writes.
 */
#include <climits>
#include <cstring>

#include "platform/core/TextFile.h"
#include "platform/platform.h"
#include "platform_fakes.h"

namespace {

using platform::core::TextFile;
using platform_test::PlatformTest;

// Each openBytes call writes a new file, f0.txt, f1.txt and so on, so a second file in one test
// never overwrites one that is still open.
class PlatformFile : public PlatformTest {
protected:
    // Opens `bytes` as a file through the game's own calls.
    int openBytes(const std::string& bytes) {
        std::string name = "f";
        name += std::to_string(counter_++);
        name += ".txt";
        auto path = scratch() / name;
        writeBytes(path, bytes);
        // A result of 0 means the open failed, which is why the tests assert a handle above 0.
        return OpenReadFile(path.c_str());
    }
    int counter_ = 0;
};

// Packs the trailing pointers into the va_list that TextFile::scan takes, so a test can call it
// the way ScanFileFormatted is called.
int scanBytes(TextFile& f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int r = f.scan(format, args);
    va_end(args);
    return r;
}

// The dialogue's way of reading a line: two numbers, then the text.
struct DialogueLine {
    // scanned is the scan's result (fields assigned, or -1 at the end), and stored is what
    // ReadFileLine returned.
    int scanned, mode, number, stored;
    std::string text;
};
// The defaults are written into the outputs first, so a test can tell a value the calls left alone
// from one they wrote.
DialogueLine readDialogueLine(int file, int mode = 77, int number = 77, const char* text = "old") {
    DialogueLine d{0, mode, number, 0, {}};
    char buffer[99];
    std::strcpy(buffer, text);
    // The scan must come first: it stops just after the second comma, and the line read then takes
    // whatever follows, up to the line end.
    d.scanned = ScanFileFormatted(file, "%d,%d,", &d.mode, &d.number);
    d.stored = ReadFileLine(buffer, 99, file);
    d.text = buffer;
    return d;
}

TEST_F(PlatformFile, ReadsDialogueLinesUpToTheEndOfTheFile) {
    int f = openBytes("1,0,Hello there\r\n  -1 , 5,bye\r\n");
    ASSERT_GT(f, 0);
    DialogueLine a = readDialogueLine(f);
    EXPECT_EQ(a.scanned, 2);
    EXPECT_EQ(a.mode, 1);
    EXPECT_EQ(a.number, 0);
    // 11 is the length of "Hello there": the CR LF ends the line and is not stored.
    EXPECT_EQ(a.stored, 11);
    EXPECT_EQ(a.text, "Hello there");
    // " , " does not match "," right after the number: the scan stops there.
    DialogueLine b = readDialogueLine(f);
    EXPECT_EQ(b.scanned, 1);
    EXPECT_EQ(b.mode, -1);
    EXPECT_EQ(b.text, " , 5,bye");
    // At the end: nothing assigned, -1 both times, the buffer as it was.
    DialogueLine c = readDialogueLine(f, 4, 9, "kept");
    EXPECT_EQ(c.scanned, -1);
    EXPECT_EQ(c.stored, -1);
    EXPECT_EQ(c.mode, 4);
    EXPECT_EQ(c.number, 9);
    EXPECT_EQ(c.text, "kept");
}

TEST_F(PlatformFile, ByteOrderMarksGiveCodePage932) {
    const std::string expected = "1,0,\x82\xA0\r\n";  // あ
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"none", expected},
        {"utf-8", "\xEF\xBB\xBF" "1,0,\xE3\x81\x82\r\n"},
        {"utf-16le", std::string("\xFF\xFE" "1\0,\0" "0\0,\0" "\x42\x30\r\0\n\0", 16)},
        {"utf-16be", std::string("\xFE\xFF" "\0" "1\0,\0" "0\0," "\x30\x42\0\r\0\n", 16)},
    };
    // Whatever the encoding, each case must read back the same: scan result 2, mode 1, and the one
    // character as the same two code page 932 bytes.
    for (const Case& c : cases) {
        int f = openBytes(c.bytes);
        ASSERT_GT(f, 0) << c.name;
        DialogueLine d = readDialogueLine(f);
        EXPECT_EQ(d.scanned, 2) << c.name;
        EXPECT_EQ(d.mode, 1) << c.name;
        EXPECT_EQ(d.text, "\x82\xA0") << c.name;
    }
}

TEST_F(PlatformFile, LongLinesComeInPiecesAndEndWhereTheirLineEnds) {
    std::string longText(150, 'x');
    std::string exact(98, 'y');
    int f = openBytes(longText + "\r\n" + exact + "\r\nlast");
    char buffer[99];
    // A buffer of 99 holds 98 characters and the terminator, so the 150 x's come as 98 and then
    // the remaining 52, with the second read ending at the CR LF.
    EXPECT_EQ(ReadFileLine(buffer, 99, f), 98);
    EXPECT_EQ(std::string(buffer), std::string(98, 'x'));
    EXPECT_EQ(ReadFileLine(buffer, 99, f), 52);
    EXPECT_EQ(std::string(buffer), std::string(52, 'x'));
    EXPECT_EQ(ReadFileLine(buffer, 99, f), 98);  // filled the buffer exactly...
    EXPECT_EQ(ReadFileLine(buffer, 99, f), 0);   // ...so its CR LF comes with the empty rest
    EXPECT_EQ(ReadFileLine(buffer, 99, f), 4);
    EXPECT_EQ(std::string(buffer), "last");
    EXPECT_EQ(ReadFileLine(buffer, 99, f), -1);
}

TEST_F(PlatformFile, EmptyLinesLoneLineFeedsAndEmptyFiles) {
    int f = openBytes("\r\na\nb\rc");
    char buffer[16];
    // A CR LF with nothing before it gives 0, and a lone LF also ends a line, so "a" comes alone.
    EXPECT_EQ(ReadFileLine(buffer, 16, f), 0);
    EXPECT_EQ(ReadFileLine(buffer, 16, f), 1);
    EXPECT_EQ(ReadFileLine(buffer, 16, f), 3);  // a lone CR is text
    EXPECT_EQ(std::string(buffer), "b\rc");

    // An empty file still opens with a handle above 0; both calls then give -1 at once and leave
    // the buffer alone.
    int empty = openBytes("");
    ASSERT_GT(empty, 0);
    DialogueLine d = readDialogueLine(empty);
    EXPECT_EQ(d.scanned, -1);
    EXPECT_EQ(d.stored, -1);
    EXPECT_EQ(d.text, "old");
}

TEST_F(PlatformFile, ScanRulesOnAwkwardInput) {
    struct Case {
        const char* input;
        int result, a, b;
        const char* rest;
    } cases[] = {
        {"99999999999,-99999999999,", 2, INT_MAX, INT_MIN, ""},
        {"2147483647,-2147483648,", 2, INT_MAX, INT_MIN, ""},
        {"2147483648,+7,", 2, INT_MAX, 7, ""},
        {"abc,1,", 0, 11, 22, "abc,1,"},
        {"5,x", 1, 5, 22, "x"},
        {"5,", 1, 5, 22, ""},
        {"-,3,", 0, 11, 22, "-,3,"},
        {" \r\n \t", -1, 11, 22, ""},
        {"\r\n\r\n 12 ,3,", 1, 12, 22, " ,3,"},
    };
    // Numbers beyond the int range clamp to INT_MAX or INT_MIN. A %d that fails first gives 0 and
    // consumes nothing, not even a lone minus sign; one that fails after a match gives 1. Input of
    // only whitespace counts as the end, and %d skips line ends before its number.
    for (const Case& c : cases) {
        auto file = TextFile::fromBytes(c.input);
        int a = 11, b = 22;
        EXPECT_EQ(ScanFileFormatted(0, "%d", &a), -1);  // unknown handle: nothing happens
        EXPECT_EQ(scanBytes(*file, "%d,%d,", &a, &b), c.result) << c.input;
        EXPECT_EQ(a, c.a) << c.input;
        EXPECT_EQ(b, c.b) << c.input;
        // What readLine yields afterwards shows exactly how far the scan consumed.
        char rest[64] = "";
        file->readLine(rest, 64);
        EXPECT_STREQ(rest, c.rest) << c.input;
    }
}

TEST_F(PlatformFile, WhitespaceAndWidthDirectives) {
    auto file = TextFile::fromBytes("  12345 7\n-8");
    int a = 0, b = 0, c = 0;
    // %3d takes only 123 after skipping the spaces, the next %d takes 45, and %*d reads 7 without
    // assigning or counting it. The last %d crosses the line feed to -8, so the result is 3.
    EXPECT_EQ(scanBytes(*file, "%3d%d %*d%d", &a, &b, &c), 3);
    EXPECT_EQ(a, 123);
    EXPECT_EQ(b, 45);
    EXPECT_EQ(c, -8);
}

TEST_F(PlatformFile, MissingFilesAndReleasedHandles) {
    platform_test::ReportCapture reports;
    const std::string folder = scratch().string();
    // Three failed opens give 0, but only two report lines follow: a null path writes none.
    EXPECT_EQ(OpenReadFile("./no/such/file.txt"), 0);
    EXPECT_EQ(OpenReadFile(nullptr), 0);
    EXPECT_EQ(OpenReadFile(folder.c_str()), 0);
    EXPECT_EQ(reports.lines(), (std::vector<std::string>{
                                   "tolvi: cannot open ./no/such/file.txt: No such file or directory",
                                   "tolvi: cannot open " + folder + ": Is a directory",
                               }));
    int f = openBytes("1,2,x\r\n");
    ASSERT_GT(f, 0);
    // Releasing gives 0 once. After that the handle is unknown: a read gives -1 without touching
    // the buffer, and a second release gives -1, as do -1 and 0.
    EXPECT_EQ(ReleaseHandle(f), 0);
    char buffer[8] = "same";
    EXPECT_EQ(ReadFileLine(buffer, 8, f), -1);
    EXPECT_STREQ(buffer, "same");
    EXPECT_EQ(ReleaseHandle(f), -1);
    EXPECT_EQ(ReleaseHandle(-1), -1);
    EXPECT_EQ(ReleaseHandle(0), -1);
}

}  // namespace
