// The headless runner: its options, its input script, and whole runs that
// must repeat byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "child_process.h"

#include "platform/core/PngCodec.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/RunnerOptions.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/headless/VisibleText.h"
#include "platform/platform.h"
#include "platform_fakes.h"

namespace {

using platform::InputScript;
using platform::RunnerOptions;
using platform_test::PlatformTest;

TEST(PlatformRunnerOptions, AcceptsEveryOption) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(platform::parseRunnerOptions({"--script", "s.txt", "--frames", "600", "--seed", "4294967295",
                                              "--frame-ms", "16", "--trace", "t.txt", "--dump", "d.txt", "--render",
                                              "--shot", "10:a.png", "--shot", "10:b.png", "--battle", "3:2:15",
                                              "--invincible"},
                                             o, error))
        << error;
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.frames, 600);
    // The largest value that fits in 32 unsigned bits is taken whole; one more, 4294967296, is
    // among the refused arguments below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.frameMs, 16);
    EXPECT_EQ(o.tracePath, "t.txt");
    EXPECT_EQ(o.dumpPath, "d.txt");
    EXPECT_TRUE(o.render);
    // Two --shot options for the same frame are both kept, so frame 10 holds two entries rather
    // than the second replacing the first.
    EXPECT_EQ(o.shots.count(10), 2u);
    EXPECT_EQ(o.test.battleDifficulty, 3);
    EXPECT_EQ(o.test.battleShotType, 2);
    EXPECT_EQ(o.test.battlePhase, 15);
    EXPECT_TRUE(o.test.invincible);

    // The same RunnerOptions is reused. Shot type and phase fall back to 0 instead of keeping 2
    // and 15, so each parse starts from the defaults.
    ASSERT_TRUE(platform::parseRunnerOptions({"--battle", "1"}, o, error));
    EXPECT_EQ(o.test.battleDifficulty, 1);
    EXPECT_EQ(o.test.battleShotType, 0);
    EXPECT_EQ(o.test.battlePhase, 0);
    // An empty list leaves the defaults: seed 1, frames -1 where no limit was given, and battle
    // difficulty -1 where no --battle was given.
    ASSERT_TRUE(platform::parseRunnerOptions({}, o, error));
    EXPECT_EQ(o.seed, 1u);
    // -1 is the frame count when no --frames was given.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.test.battleDifficulty, -1);
}

// Each list must be refused with a non-empty message. The bounds are difficulty up to 3, shot type
// up to 2, phase up to 15, and at most three ':' fields. A --shot needs --render and a non-empty
// path after 'frame:'. Options must be written exactly, with two dashes and in lower case. An
// unknown option read before --help is still an error.
TEST(PlatformRunnerOptions, RejectsMalformedArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "12x"}, {"--seed", "4294967296"}, {"--frame-ms", "-5"},
        {"--battle", "4"}, {"--battle", "1:3"}, {"--battle", "1:1:16"}, {"--battle", "1:1:1:1"}, {"--battle", ""},
        {"--shot", "5:a.png"}, {"--render", "--shot", "a.png"}, {"--render", "--shot", "5:"}, {"--wat"}, {"frames"},
        {"-help"}, {"--HELP"}, {"--wat", "--help"},
    };
    for (const auto& args : bad) {
        RunnerOptions o;
        std::string error;
        // args[0] labels which case failed.
        EXPECT_FALSE(platform::parseRunnerOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// What the runner makes of a whole command line: nothing at all is refused,
// --help or -h wherever it is read as an option asks for the usage.
TEST(PlatformRunnerOptions, CommandLineRunsShowsHelpOrIsRefused) {
    using platform::RunnerCall;
    // Each case pairs a command line with the kind of call expected and the start of the expected
    // error message, which is empty when none is expected.
    struct Case {
        std::vector<std::string> args;
        RunnerCall call;
        std::string error;
    };
    // Help wins only when it is reached as an option before anything malformed. An empty command
    // line is malformed rather than a run.
    const Case cases[] = {
        {{}, RunnerCall::Malformed, "no options given"},
        {{"--help"}, RunnerCall::Help, ""},
        {{"-h"}, RunnerCall::Help, ""},
        {{"--frames", "3", "--help"}, RunnerCall::Help, ""},
        {{"--help", "--frames", "ten"}, RunnerCall::Help, ""},  // nothing after it is read
        {{"--frames", "ten", "--help"}, RunnerCall::Malformed, "--frames: 'ten' is not a whole number in 0.."},
        {{"--script", "--help"}, RunnerCall::Run, ""},  // a value, not an option
        {{"--frames", "3"}, RunnerCall::Run, ""},
        {{"--seed", "2"}, RunnerCall::Run, ""},
    };
    for (const Case& c : cases) {
        std::string label;
        // Joins the arguments into one string so a failing case can be told apart.
        for (const std::string& a : c.args) label += a + " ";
        RunnerOptions o;
        std::string error;
        EXPECT_EQ(platform::readRunnerCall(c.args, o, error), c.call) << label;
        // starts_with("") is true for every message, so this line alone cannot catch an unexpected
        // error; the next line checks that one was expected.
        EXPECT_TRUE(error.starts_with(c.error)) << label << ": " << error;
        EXPECT_EQ(error.empty(), c.error.empty()) << label << ": " << error;
        // o.help is set exactly when the call is read as Help, and never for a run or a refusal.
        EXPECT_EQ(o.help, c.call == RunnerCall::Help) << label;
    }
    // '--help' as the value of --script is taken as the path itself, not as a request for the
    // usage.
    RunnerOptions o;
    std::string error;
    ASSERT_EQ(platform::readRunnerCall({"--script", "--help"}, o, error), RunnerCall::Run);
    EXPECT_EQ(o.scriptPath, "--help");
}

// A line's inputs hold from its frame until the next line's frame. Frames before the first line
// have no state, and CLOSE holds for every later frame. Comment lines, blank lines, trailing
// comments and CRLF endings are skipped.
TEST(PlatformInputScript, HoldsEachLinesInputsUntilTheNext) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse("# opening\n\n2 Z DOWN\r\n5 K57 PAD5 PAD13  # comment\n9\n12 CLOSE\n", error)) << error;
    // The first line is '0'? No, the first input line is frame 2, so frames 0 and 1 come before
    // any state.
    EXPECT_EQ(s.at(0), nullptr);
    EXPECT_EQ(s.at(1), nullptr);
    ASSERT_NE(s.at(4), nullptr);
    // Frame 4 still carries frame 2's 'Z DOWN': key 44 and key 208, exactly two keys.
    EXPECT_TRUE(s.at(4)->keys.test(44));
    EXPECT_TRUE(s.at(2)->keys.test(208));
    EXPECT_EQ(s.at(4)->keys.count(), 2u);
    EXPECT_TRUE(s.at(5)->keys.test(57));
    // PADn sets bit n of the pad word. At frame 8 the state set at frame 5 still holds.
    EXPECT_EQ(s.at(8)->pad, (1 << 5) | (1 << 13));
    // A frame number with nothing after it clears every key and pad bit.
    EXPECT_EQ(s.at(9)->keys.count(), 0u);
    EXPECT_EQ(s.at(9)->pad, 0);
    // CLOSE at frame 12 has not happened yet at frame 11.
    EXPECT_FALSE(s.at(11)->close);
    EXPECT_TRUE(s.at(500)->close);
}

// Each name maps to the code listed beside it. Names are case-sensitive, so lower-case 'z' gives
// -1.
TEST(PlatformInputScript, NamedKeysAreDirectInputCodes) {
    const std::pair<const char*, int> keys[] = {{"ESCAPE", 1}, {"RETURN", 28}, {"LCONTROL", 29}, {"LSHIFT", 42},
                                                {"Z", 44},     {"X", 45},      {"C", 46},        {"UP", 200},
                                                {"LEFT", 203}, {"RIGHT", 205}, {"DOWN", 208}};
    for (auto [name, code] : keys) EXPECT_EQ(InputScript::keyCode(name), code) << name;
    EXPECT_EQ(InputScript::keyCode("z"), -1);
}

TEST(PlatformInputScript, MalformedScriptsNameTheLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"1 Z\nQ\n", "line 2"},          {"1 Z\n1 X\n", "line 2"},   {"5\n3\n", "line 2"},
        {"1 K256\n", "line 1"},          {"1 PAD32\n", "line 1"},    {"#\n\n1 JUMP\n", "line 3"},
        {"-1 Z\n", "line 1"},            {"1 Kx\n", "line 1"},
        // only one byte order mark, and only at the very start, is skipped
        {"0\n\xEF\xBB\xBF" "5 Z\n", "line 2"}, {"\xEF\xBB\xBF\xEF\xBB\xBF" "1 Z\n", "line 1"},
        {"\xEF\xBB\xBF" "1 Z\n0 X\n", "line 2"},
    };
    for (auto [text, where] : bad) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.parse(text, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

// Bytes that would not display as themselves are written as uppercase \xHH. A backslash is escaped
// too, so every '\x' in the output marks an escape. Well-formed text that displays, including
// multibyte text, is kept as is.
TEST(PlatformInputScript, MessagesShowEveryByteThatWouldNotShow) {
    const std::pair<std::string, std::string> cases[] = {
        {"Z DOWN 'K57'", "Z DOWN 'K57'"},
        {std::string("Z\0X", 3), "Z\\x00X"},
        {"a\tb\r\n\x1B[31m\x7F", "a\\x09b\\x0D\\x0A\\x1B[31m\\x7F"},
        {"\\x00", "\\x5Cx00"},  // a typed backslash cannot pass for an escape
        {"\xEF\xBB\xBF" "5", "\\xEF\\xBB\\xBF5"},  // byte order mark
        {"\xE2\x80\x8BZ\xE2\x80\xAE", "\\xE2\\x80\\x8BZ\\xE2\\x80\\xAE"},  // zero width, direction
        {"\xC2\x85", "\\xC2\\x85"},  // C1 control
        {"/tmp/\xE6\x97\xA5\xE6\x9C\xAC/\xEF\xBC\xBA", "/tmp/\xE6\x97\xA5\xE6\x9C\xAC/\xEF\xBC\xBA"},  // shows as is
        {"\xFF\xE6\x97Z", "\\xFF\\xE6\\x97Z"},  // stray and cut-short bytes
        {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80", "\\xC0\\xAF\\xED\\xA0\\x80\\xF4\\x90\\x80\\x80"},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(platform::visibleText(raw), shown) << shown;
}

class PlatformScriptedInput : public PlatformTest {};

// The script gives Z and pad bit 0 at frame 1, clears them at frame 2, and closes at frame 3. The
// frame count moves on at each PresentFrame, so loop pass k reads the script at frame k. The Z key
// reads 1 when pressed.
TEST_F(PlatformScriptedInput, FollowsThePresentedFrames) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("1 Z PAD0\n2\n3 CLOSE\n", error));
    // The script is moved into the input source. The backend only holds a pointer to it, so
    // 'input' must outlive every call below.
    platform::ScriptedInput input(std::move(script));
    platform::Backend b;
    b.input = &input;
    platform::installBackend(b);
    char keys[256];
    std::vector<int> z, pad;
    std::vector<int> pump;
    // Pump and read first, then present, as a game frame would.
    for (int frame = 0; frame < 4; ++frame) {
        pump.push_back(PumpMessages());
        ReadKeyboardState(keys);
        z.push_back(keys[44]);
        pad.push_back(ReadPadState(1));
        PresentFrame();
    }
    EXPECT_EQ(z, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(pad, (std::vector<int>{0, 1, 0, 0}));
    // The CLOSE at frame 3 shows up as -1 from the pump of the fourth pass, once three frames have
    // been presented.
    EXPECT_EQ(pump, (std::vector<int>{0, 0, 0, -1}));
}

// ---- whole runs -------------------------------------------------------------------

class PlatformRunnerRun : public PlatformTest {
protected:
    // Reads the whole file in binary, so runs can be compared byte for byte. A file that cannot be
    // opened reads as an empty string.
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Runs the runner with `args`, each one argument as given -> its exit
    // code, with what it wrote on stderr in `errors`. Every run here is a few
    // frames; the bound only turns a runner that plays on (as it would with
    // no arguments, were they not refused) into a failure instead of a hang.
    static int run(const std::vector<std::string>& args, std::string& errors) {
        // argv[0] is the runner's path from TOLVI_HEADLESS, followed by the arguments unchanged.
        std::vector<std::string> argv = {TOLVI_HEADLESS};
        argv.insert(argv.end(), args.begin(), args.end());
        testsupport::ChildOptions options;
        options.giveUpAfterSeconds = 120;
        const testsupport::ChildRun child = testsupport::runChild(argv, options);
        // When runChild reports its own failure, that text is returned in place of stderr, so the
        // assertion shows why the run did not finish.
        errors = child.failure.empty() ? child.err : child.failure;
        return child.exitCode;
    }
};

// The script closes at frame 9, well before the 30-frame limit. So the trace must show the close
// at frame 9 and not one frame early, and both runs must write identical trace and dump files.
TEST_F(PlatformRunnerRun, SameArgumentsWriteIdenticalFiles) {
    auto dir = scratch();
    writeBytes(dir / "script.txt", "# walk in, then close\n0\n3 Z DOWN\n6 RETURN PAD5\n9 CLOSE\n");
    // run_ names each run's output files; it is not the run() helper.
    for (const std::string run_ : {"a", "b"}) {
        std::string errors;
        ASSERT_EQ(run({"--script", (dir / "script.txt").string(), "--seed", "7", "--frame-ms", "16", "--frames", "30",
                       "--trace", (dir / (run_ + ".trace")).string(), "--dump", (dir / (run_ + ".dump")).string()},
                      errors),
                  0)
            << errors;
    }
    std::string trace = read(dir / "a.trace");
    EXPECT_EQ(trace, read(dir / "b.trace"));
    EXPECT_EQ(read(dir / "a.dump"), read(dir / "b.dump"));
    // Trace lines read 'frame call -> result'.
    EXPECT_NE(trace.find("0 InitializeLibrary -> 0\n"), std::string::npos);
    EXPECT_NE(trace.find("9 PumpMessages -> -1\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("8 PumpMessages -> -1\n"), std::string::npos);
}

// With no script, --frames 3 ends the run at the fourth pump. Runs end with exit 0, while
// malformed scripts and options end with exit 2.
TEST_F(PlatformRunnerRun, FramesLimitTheRunAndBadInputIsAUsageError) {
    auto dir = scratch();
    std::string errors;
    ASSERT_EQ(run({"--frames", "3", "--trace", (dir / "t.txt").string()}, errors), 0) << errors;
    std::string trace = read(dir / "t.txt");
    EXPECT_NE(trace.find("3 PumpMessages -> -1\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("\n4 "), std::string::npos);  // nothing runs after the limit

    writeBytes(dir / "bad.txt", "0\n4 Z\n2 X\n");
    EXPECT_EQ(run({"--script", (dir / "bad.txt").string()}, errors), 2);
    EXPECT_NE(errors.find("line 3"), std::string::npos) << errors;
    EXPECT_EQ(run({"--frames", "ten"}, errors), 2);
    // A malformed option also prints the usage.
    EXPECT_NE(errors.find("usage:"), std::string::npos);
}

// Files that cannot be read or written end the run with exit 1 and one line
// naming the file and the reason; a malformed script stays a usage error (exit
// 2, the line, then the usage). Nothing ends in an abort, and what the line
// quotes is shown visibly.
TEST_F(PlatformRunnerRun, FileProblemsAndBadScriptsEndWithOneLine) {
    auto dir = scratch();
    // These files give each error case below its own cause. A directory, a plain file used as a
    // folder and a file with no permissions each fail differently.
    std::filesystem::create_directories(dir / "folder");
    writeBytes(dir / "plain", "0\n");
    writeBytes(dir / "locked.txt", "0\n");
    ::chmod((dir / "locked.txt").c_str(), 0);
    // The length of 8 keeps the NUL byte, which would otherwise end the literal.
    writeBytes(dir / "nul.txt", std::string("0\n3 Z\0X\n", 8));
    writeBytes(dir / "bom-late.txt", "0\n\xEF\xBB\xBF" "5 Z\n");
    writeBytes(dir / "control.txt", "# colours\n0\n2 Z\x1B[31mX\x7F\x01\n");
    const std::string usage = platform::kRunnerUsage;
    // Only means stderr is exactly the line. ThenUsage means the line followed by the usage. Last
    // means only the final line is checked, because shots and /dev/full fail after the run has
    // already written other lines.
    enum class Said { Only, ThenUsage, Last };  // the whole stderr, or its last line
    struct Case {
        std::string args;  // split at spaces; '@' stands for the scratch folder
        int exit;
        std::string line;
        Said said;
        // Only the no-permission case sets this to false.
        bool unreadableToRootToo = true;
    };
    const Case cases[] = {
        {"--script @/folder", 1, "cannot read the script @/folder: Is a directory", Said::Only},
        {"--script @/none.txt", 1, "cannot read the script @/none.txt: No such file or directory", Said::Only},
        {"--script @/plain/x", 1, "cannot read the script @/plain/x: Not a directory", Said::Only},
        {"--script @/locked.txt", 1, "cannot read the script @/locked.txt: Permission denied", Said::Only, false},
        {"--frames 1 --trace @/missing/t.txt", 1, "cannot write the trace @/missing/t.txt: No such file or directory",
         Said::Only},
        {"--frames 1 --trace @/folder", 1, "cannot write the trace @/folder: Is a directory", Said::Only},
        {"--frames 1 --dump @/missing/d.txt", 1, "cannot write the dump @/missing/d.txt: No such file or directory",
         Said::Only},
        {"--frames 1 --dump @/folder/", 1, "cannot write the dump @/folder/: Is a directory", Said::Only},
        {"--frames 2 --render --shot 1:@/missing/s.png", 1,
         "cannot write the shot @/missing/s.png: No such file or directory", Said::Last},
        {"--frames 2 --render --shot 1:@/folder", 1, "cannot write the shot @/folder: Is a directory", Said::Last},
        {"--frames 2 --trace /dev/full", 1, "cannot write the trace /dev/full: No space left on device", Said::Last},
        {"--script @/nul.txt", 2, "@/nul.txt: line 2: unknown input 'Z\\x00X'", Said::ThenUsage},
        {"--script @/bom-late.txt", 2, "@/bom-late.txt: line 2: expected a frame number, found '\\xEF\\xBB\\xBF5'",
         Said::ThenUsage},
        {"--script @/control.txt", 2, "@/control.txt: line 3: unknown input 'Z\\x1B[31mX\\x7F\\x01'", Said::ThenUsage},
        {"--frames 1 --wat", 2, "unknown option '--wat'", Said::ThenUsage},
        {"", 2, "no options given", Said::ThenUsage},  // it would run the title for ever
    };
    // Replaces each '@' with the scratch folder.
    auto inDir = [&](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir.string());
        return text;
    };
    // Split before '@' is filled in, so a folder with spaces stays one argument.
    auto argsOf = [&](const std::string& text) {
        std::vector<std::string> args;
        std::istringstream words(text);
        for (std::string word; words >> word;) args.push_back(inDir(word));
        return args;
    };
    for (const Case& c : cases) {
        // A file without permissions is still readable to root, as CI runs.
        if (!c.unreadableToRootToo && ::geteuid() == 0) continue;
        if (c.args.find("/dev/full") != std::string::npos && !std::filesystem::exists("/dev/full")) continue;
        // Every message is prefixed with the runner's name and ends with a newline.
        const std::string line = "tolvi-headless: " + inDir(c.line) + "\n";
        std::string said;
        EXPECT_EQ(run(argsOf(c.args), said), c.exit) << c.args << "\n" << said;
        if (c.said == Said::Last) {
            // Putting "\n" in front lets a stderr that is only the line still match, and makes the
            // match start at a line boundary.
            EXPECT_TRUE(("\n" + said).ends_with("\n" + line)) << c.args << "\n" << said;
        } else {
            EXPECT_EQ(said, c.said == Said::ThenUsage ? line + usage : line) << c.args;
        }
    }
}

// --help and -h print the usage on stdout, say nothing else and run nothing.
TEST_F(PlatformRunnerRun, HelpPrintsTheUsageOnStdout) {
    // Help exits 0, writes exactly the usage to stdout and leaves stderr empty.
    for (const char* help : {"--help", "-h"}) {
        const testsupport::ChildRun run = testsupport::runChild({TOLVI_HEADLESS, help});
        EXPECT_EQ(run.exitCode, 0) << help << "\n" << run.failure << run.err;
        EXPECT_EQ(run.out, platform::kRunnerUsage) << help;
        EXPECT_EQ(run.err, "") << help;
    }
}

// Editors may start a script with a UTF-8 byte order mark: it is skipped, and
// the run is the very run of the same script without it.
TEST_F(PlatformRunnerRun, AByteOrderMarkAtTheStartOfAScriptChangesNothing) {
    auto dir = scratch();
    const std::string script = "0\n3 Z DOWN\n6 RETURN\n9 CLOSE\n";
    writeBytes(dir / "plain.txt", script);
    writeBytes(dir / "bom.txt", "\xEF\xBB\xBF" + script);
    // Both scripts run with the same options, so any difference in their outputs can only come
    // from the mark.
    for (const char* name : {"plain", "bom"}) {
        const std::string stem = (dir / name).string();
        std::string errors;
        ASSERT_EQ(run({"--script", stem + ".txt", "--frames", "30", "--trace", stem + ".trace", "--dump", stem + ".dump"},
                      errors),
                  0)
            << name << ": " << errors;
    }
    EXPECT_EQ(read(dir / "bom.trace"), read(dir / "plain.trace"));
    EXPECT_EQ(read(dir / "bom.dump"), read(dir / "plain.dump"));
    // This shows that the marked script was actually read, up to its CLOSE line.
    EXPECT_NE(read(dir / "bom.trace").find("9 PumpMessages -> -1\n"), std::string::npos);
}

// A run with rendering and a shot must write the same trace as the same run without them. The shot
// must decode as a 960x720 image.
TEST_F(PlatformRunnerRun, RenderingChangesNoTraceAndShotsAreWholeFrames) {
    auto dir = scratch();
    std::string errors;
    ASSERT_EQ(run({"--frames", "4", "--seed", "3", "--trace", (dir / "plain.txt").string()}, errors), 0) << errors;
    ASSERT_EQ(run({"--frames", "4", "--seed", "3", "--render", "--shot", "2:" + (dir / "f2.png").string(), "--trace",
                   (dir / "drawn.txt").string()},
                  errors),
              0)
        << errors;
    EXPECT_EQ(read(dir / "plain.txt"), read(dir / "drawn.txt"));
    platform::Pixels shot;
    ASSERT_TRUE(platform::core::loadPng((dir / "f2.png").string(), shot));
    EXPECT_EQ(shot.width, 960);
    EXPECT_EQ(shot.height, 720);
}

}  // namespace
