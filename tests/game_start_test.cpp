// The game itself, started where it cannot show its window: it must end at
// once with exit code 1 and one line saying why, not play on unseen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// No run here should take more than a moment; the bound only keeps a game
// that plays on from hanging the suite.
constexpr auto kGiveUpAfter = std::chrono::seconds(60);

struct Outcome {
    bool ended = false;  // false: still running at the bound, then killed
    int exitCode = -1;
    std::string stderrText;
};

// One run of the game, no shell in between: its own environment, stderr
// captured, stdout dropped, the build folder (with dat/) as working folder.
// The child is killed and reaped on every way out.
class GameRun {
public:
    explicit GameRun(const std::map<std::string, std::string>& env) {
        for (const auto& [key, value] : env) envStrings_.push_back(key + "=" + value);
        for (std::string& s : envStrings_) envp_.push_back(s.data());
        envp_.push_back(nullptr);
    }
    ~GameRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (readEnd_ >= 0) close(readEnd_);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Outcome run() {
        Outcome out;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return out;
        readEnd_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&actions, TOLVI_BUILD_DIR);
        std::string path = TOLVI_GAME;
        char* argv[] = {path.data(), nullptr};
        const int spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp_.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            out.stderrText = std::string("cannot start ") + path + ": " + std::strerror(spawned);
            return out;
        }
        const Clock::time_point deadline = Clock::now() + kGiveUpAfter;
        readUntilClosed(out.stderrText, deadline);
        while (Clock::now() < deadline) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                out.ended = true;
                out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return out;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;  // the destructor kills it
    }

private:
    void readUntilClosed(std::string& text, Clock::time_point deadline) {
        char buffer[4096];
        while (Clock::now() < deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{readEnd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
            const ssize_t n = read(readEnd_, buffer, sizeof buffer);
            if (n <= 0) return;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::vector<std::string> envStrings_;
    std::vector<char*> envp_;
    pid_t pid_ = -1;
    int readEnd_ = -1;
};

// This process's environment without anything that picks a display or the
// lock's folder, plus a runtime folder of the test's own (the lock lives
// there, so a game running elsewhere is never taken for ours).
class GameStart : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = fs::path(TOLVI_BUILD_DIR) / "test-scratch" / ("GameStart." + std::to_string(getpid()));
        fs::remove_all(runtime_);
        fs::create_directories(runtime_);
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::size_t eq = entry.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = entry.substr(0, eq);
            if (key == "DISPLAY" || key == "WAYLAND_DISPLAY" || key == "SDL_VIDEODRIVER" || key == "XDG_RUNTIME_DIR")
                continue;
            env_[key] = entry.substr(eq + 1);
        }
        env_["XDG_RUNTIME_DIR"] = runtime_.string();
        env_["SDL_AUDIODRIVER"] = "dummy";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(runtime_, ec);
    }

    // An X display number nobody serves here.
    static std::string absentXDisplay() {
        for (int n = 77; n < 200; ++n) {
            const std::string number = std::to_string(n);
            if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
                return ":" + number;
        }
        return ":77";
    }

    fs::path runtime_;
    std::map<std::string, std::string> env_;
};

TEST_F(GameStart, WithoutAUsableDisplayTheGameEndsWithOneLineAndExitCodeOne) {
    const std::string display = absentXDisplay();
    const std::string noDisplay = "tolvi: no display to open the window on (";
    const std::string advice = "); start the game from a desktop session\n";
    struct Case {
        std::map<std::string, std::string> env;
        std::string line;
    };
    const Case cases[] = {
        {{{"DISPLAY", display}}, noDisplay + "DISPLAY=" + display + " cannot be opened, WAYLAND_DISPLAY is not set" + advice},
        {{{"WAYLAND_DISPLAY", "tolvi-no-such-socket"}},
         noDisplay + "DISPLAY is not set, WAYLAND_DISPLAY=tolvi-no-such-socket cannot be opened" + advice},
        {{}, noDisplay + "neither DISPLAY nor WAYLAND_DISPLAY is set" + advice},
        {{{"DISPLAY", display}, {"SDL_VIDEODRIVER", "bogus"}},
         "tolvi: cannot start video with SDL_VIDEODRIVER=bogus: bogus not available\n"},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> env = env_;
        std::string shown;
        for (const auto& [key, value] : c.env) {
            env[key] = value;
            shown += key + "=" + value + " ";
        }
        SCOPED_TRACE(shown.empty() ? "no display variables" : shown);
        GameRun game(env);
        const Outcome out = game.run();
        ASSERT_TRUE(out.ended) << "the game was still running and was killed; it said: " << out.stderrText;
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_EQ(out.stderrText, c.line);
    }
}

}  // namespace
