// Runs a program as a child process from a list of arguments, with no shell
// in between: a path with spaces, quotes or any other bytes reaches the
// program exactly as given. Its stdout and stderr come back through pipes,
// so nothing is written to disk on the way.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct ChildOptions {
    std::filesystem::path workingDir;   // empty: this process's own
    std::vector<std::string> extraEnv;  // "NAME=value" over the inherited environment; a bare "NAME" removes it
    bool mergeErrIntoOut = false;       // stderr into the same stream as stdout, in order
    // 0: wait as long as it takes. Otherwise a child still running after this
    // many seconds is killed, so a program that should have ended cannot
    // hang the suite; the run then reports it in `failure`.
    int giveUpAfterSeconds = 0;
};

struct ChildRun {
    int exitCode = -1;    // -1 when it could not start or was ended by a signal
    std::string out;      // what it wrote on stdout (and on stderr, when merged)
    std::string err;      // what it wrote on stderr, unless merged
    long peakKb = 0;      // its peak resident memory
    std::string failure;  // why it could not start; empty when it did
};

namespace detail {

// Closes a pipe's two ends when it goes out of scope.
struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void closeEnd(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
};

// The inherited environment with `extra` laid over it, name by name: a
// "NAME=value" entry sets NAME, a bare "NAME" removes it.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        if (entry.find('=') == std::string::npos) continue;  // not a NAME=value entry
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || nameOf(x) == nameOf(entry);
        if (!replaced) env.push_back(entry);
    }
    for (const std::string& x : extra)
        if (x.find('=') != std::string::npos) env.push_back(x);
    return env;
}

// Reads both pipes until the child has closed them; reading them together
// keeps a child that fills one from blocking on it. With a bound, a child
// still writing or silent past it is killed, which closes its pipes; the
// result says whether that happened.
inline bool drain(pid_t child, int giveUpAfterSeconds, int outFd, int errFd, std::string& out, std::string& err) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(giveUpAfterSeconds);
    bool killed = false;
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    char buffer[65536];
    for (int open = (outFd >= 0) + (errFd >= 0); open > 0;) {
        int waitMs = -1;
        if (giveUpAfterSeconds > 0 && !killed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                ::kill(child, SIGKILL);
                killed = true;
            } else {
                waitMs = static_cast<int>(left.count()) + 1;
            }
        }
        const int ready = ::poll(fds, 2, waitMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return killed;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return killed;
}

}  // namespace detail

// Runs argv[0] (looked up in PATH when it holds no '/') with the arguments
// that follow, stdin from /dev/null, and waits for it to end.
inline ChildRun runChild(const std::vector<std::string>& argv, const ChildOptions& options = {}) {
    ChildRun run;
    if (argv.empty()) {
        run.failure = "no program given";
        return run;
    }
    detail::Pipe out, err;
    if (!out.open() || (!options.mergeErrIntoOut && !err.open())) {
        run.failure = std::string("pipe: ") + std::strerror(errno);
        return run;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, options.mergeErrIntoOut ? out.fd[1] : err.fd[1], 2);
    const std::string dir = options.workingDir.string();
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env = detail::environmentWith(options.extraEnv);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Our copies of the write ends must go, or the reads never see the end.
    out.closeEnd(1);
    err.closeEnd(1);
    if (spawned != 0) {
        run.failure = "cannot start " + argv[0] + (dir.empty() ? "" : " in " + dir) + ": " + std::strerror(spawned);
        return run;
    }

    const bool killed = detail::drain(child, options.giveUpAfterSeconds, out.fd[0], err.fd[0], run.out, run.err);
    int status = 0;
    rusage usage{};
    pid_t waited;
    while ((waited = ::wait4(child, &status, 0, &usage)) < 0 && errno == EINTR) {
    }
    if (waited != child) {
        run.failure = std::string("wait: ") + std::strerror(errno);
        return run;
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    if (killed)
        run.failure = argv[0] + " was still running after " + std::to_string(options.giveUpAfterSeconds) +
                      " s and was killed";
    return run;
}

}  // namespace testsupport
