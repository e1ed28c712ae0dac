// The tests' way of starting programs: arguments, folders and environment
// reach the child exactly as given, whatever characters they hold, and what
// it says comes back whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace {

using testsupport::ChildOptions;
using testsupport::ChildRun;
using testsupport::runChild;

TEST(ChildProcess, EveryArgumentArrivesAsGiven) {
    // The empty string, quote and expansion characters, spaces, a tab, non-ASCII paths and a
    // leading dash would each be changed or lost by a shell or an option parser in between.
    const std::vector<std::string> words = {
        "plain", "two words", "", "'single' \"double\"", "$HOME `id` $(id) ;|&<>*?", "back\\slash",
        "/tmp/my games/tolvi", "/tmp/ゲーム/tolvi", "jeux-é", "tab\there", "-n",
    };
    // printf reuses its format for each remaining argument, so every word comes back bracketed on
    // its own line, and an empty word gives [].
    std::vector<std::string> argv = {"printf", "[%s]\\n"};
    argv.insert(argv.end(), words.begin(), words.end());
    const ChildRun run = runChild(argv);
    // ASSERT stops here if the start failed, printing why.
    ASSERT_EQ(run.exitCode, 0) << run.failure << run.err;
    std::string expected;
    for (const std::string& w : words) expected += "[" + w + "]\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

TEST(ChildProcess, ExitCodesAndTheTwoStreams) {
    struct Case {
        std::vector<std::string> argv;
        bool merged;
        int exitCode;
        std::string out, err;  // "*": anything but empty
    };
    // With an unusable --frames value the headless runner is expected to exit 2 and say so; when
    // merged, the message moves from err to out and err stays empty.
    const Case cases[] = {
        {{"printf", "said"}, false, 0, "said", ""},
        {{TOLVI_HEADLESS, "--frames", "ten"}, false, 2, "", "*"},
        {{TOLVI_HEADLESS, "--frames", "ten"}, true, 2, "*", ""},
        {{"false"}, false, 1, "", ""},
    };
    for (const Case& c : cases) {
        ChildOptions options;
        options.mergeErrIntoOut = c.merged;
        const ChildRun run = runChild(c.argv, options);
        const std::string what = c.argv[0] + (c.merged ? " (merged)" : "");
        EXPECT_EQ(run.failure, "") << what;
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        if (c.out == "*") {
            EXPECT_NE(run.out, "") << what;
        } else {
            EXPECT_EQ(run.out, c.out) << what;
        }
        if (c.err == "*") {
            EXPECT_NE(run.err, "") << what;
        } else {
            EXPECT_EQ(run.err, c.err) << what;
        }
    }
}

// A child that writes more than a pipe holds is read to its end, not left
// blocked on a full pipe.
TEST(ChildProcess, LongOutputComesBackWhole) {
    // Zero bytes also show that NUL characters survive into the string whole.
    const ChildRun run = runChild({"head", "-c", "300000", "/dev/zero"});
    ASSERT_EQ(run.exitCode, 0) << run.failure << run.err;
    EXPECT_EQ(run.out, std::string(300000, '\0'));
}

TEST(ChildProcess, WorkingFolderAndEnvironmentAreTheChildsOwn) {
    // The folder's name holds spaces and non-ASCII characters, so the working folder is passed as
    // given.
    const testsupport::TempFolder folder("child process ゲーム é");
    ASSERT_TRUE(folder);
    // A variable of the test's own that the child must not see.
    ::setenv("TOLVI_CHILD_GONE", "still here", 1);
    // Removes the variable at scope end, even when an ASSERT returns early.
    struct Unset {
        ~Unset() { ::unsetenv("TOLVI_CHILD_GONE"); }
    } unset;
    ChildOptions options;
    options.workingDir = folder.path();
    // Sets a value with a space and a semicolon, replaces HOME, and removes TOLVI_CHILD_GONE by
    // its bare name.
    options.extraEnv = {"TOLVI_CHILD_PROBE=a b;c", "HOME=/nowhere here", "TOLVI_CHILD_GONE"};
    const ChildRun where = runChild({"pwd", "-P"}, options);
    ASSERT_EQ(where.exitCode, 0) << where.failure << where.err;
    // pwd -P prints the path with links resolved, so it is compared with the canonical form.
    EXPECT_EQ(where.out, std::filesystem::canonical(folder.path()).string() + "\n");

    const ChildRun env = runChild({"env"}, options);
    ASSERT_EQ(env.exitCode, 0) << env.failure << env.err;
    // A leading newline lets the first line of env's output match the newline-prefixed patterns
    // too.
    const std::string lines = "\n" + env.out;
    EXPECT_NE(lines.find("\nTOLVI_CHILD_PROBE=a b;c\n"), std::string::npos) << env.out;
    EXPECT_NE(lines.find("\nHOME=/nowhere here\n"), std::string::npos) << env.out;
    // Searching past the first HOME= finds no second one, so the inherited HOME was replaced, not
    // kept beside the new one.
    EXPECT_EQ(lines.find("\nHOME=", lines.find("\nHOME=") + 1), std::string::npos) << "HOME twice: " << env.out;
    EXPECT_EQ(lines.find("\nTOLVI_CHILD_GONE"), std::string::npos) << "a bare name removes it: " << env.out;
    // extraEnv reaches only the child, so the test process never gains TOLVI_CHILD_PROBE.
    EXPECT_EQ(std::getenv("TOLVI_CHILD_PROBE"), nullptr) << "the test's own environment is untouched";
}

// A program that should have ended but runs on is killed at the bound and
// reported, instead of hanging the suite.
TEST(ChildProcess, AChildStillRunningAtTheBoundIsKilledAndSaidSo) {
    ChildOptions options;
    options.giveUpAfterSeconds = 1;
    const ChildRun run = runChild({"sleep", "600"}, options);
    // Killed by a signal, the child did not exit normally, so exitCode stays -1.
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_NE(run.failure.find("sleep was still running after 1 s"), std::string::npos) << run.failure;
}

TEST(ChildProcess, AProgramThatCannotStartIsNamed) {
    struct Case {
        std::vector<std::string> argv;
        std::string workingDir;
    };
    // A missing absolute path, a name not on PATH, a missing working folder and an empty list:
    // each must give exitCode -1, a message and no output.
    const Case cases[] = {
        {{"/no/such/program"}, ""},
        {{"tolvi-no-such-program-on-the-path"}, ""},
        {{"printf", "x"}, "/no/such/folder"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        ChildOptions options;
        options.workingDir = c.workingDir;
        const ChildRun run = runChild(c.argv, options);
        const std::string what = c.argv.empty() ? "(nothing)" : c.argv[0];
        EXPECT_EQ(run.exitCode, -1) << what;
        EXPECT_NE(run.failure, "") << what;
        if (!c.argv.empty()) {
            // The message names the program even when it is the working folder that failed.
            EXPECT_NE(run.failure.find(c.argv[0]), std::string::npos) << run.failure;
        }
        EXPECT_EQ(run.out, "") << what;
    }
}

}  // namespace
