/*
 * Writes one-line reports about data the game could not have, to the sink given to setReportSink,
 * or to stderr when none is set. checkDataFolder records in runtime().dataFolderMissing whether
 * ./dat is absent. While that flag is set, report drops every line about a path under dat/, so the
 * single start-up line stands for all of them. reportNoJapaneseFont does not look at the flag.
 */
#include "platform/core/LoadReport.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Runtime.h"

namespace platform::core {
namespace {

constexpr std::string_view kDataFolder = "dat";

// True for a path inside the data folder of the working directory
// ("./dat/img/x.png", "dat/x").
bool underDataFolder(std::string_view path) {
    while (path.starts_with("./")) path.remove_prefix(2);
    if (!path.starts_with(kDataFolder)) return false;
    path.remove_prefix(kDataFolder.size());
    // The check after the prefix keeps names such as "dat2/x" from matching.
    return path.empty() || path.front() == '/';
}

void writeLine(const std::string& line) {
    std::FILE* sink = runtime().reports ? runtime().reports : stderr;
    std::fputs(line.c_str(), sink);
    // Each line is flushed at once, so it shows even when the sink is a buffered file.
    std::fflush(sink);
}

void report(std::string_view verb, std::string_view what, std::string_view reason) {
    if (runtime().dataFolderMissing && underDataFolder(what)) return;
    std::string line = "tolvi: ";
    line.append(verb).append(" ").append(what).append(": ").append(reason).append("\n");
    writeLine(line);
}

}  // namespace

void reportCannotLoad(std::string_view what, std::string_view reason) { report("cannot load", what, reason); }

void reportCannotOpen(std::string_view path, std::string_view reason) { report("cannot open", path, reason); }

void reportNoJapaneseFont(std::string_view face, std::string_view fontUsed) {
    std::string line = "tolvi: no installed font can draw Japanese for face ";
    line.append(face).append(" (using ").append(fontUsed).append("); install fonts-ipafont-gothic\n");
    writeLine(line);
}

void checkDataFolder() {
    std::error_code ec;
    bool missing = !std::filesystem::is_directory(kDataFolder, ec);
    runtime().dataFolderMissing = missing;
    if (!missing) return;
    std::string here = std::filesystem::current_path(ec).string();
    // When current_path fails, the message names the folder in general words instead.
    if (ec) here = "the working folder";
    writeLine("tolvi: no dat/ folder in " + here +
              ", so the game runs without its pictures, sounds and texts; start it from the folder that holds "
              "dat/ (build/ after the build, as tools/play does)\n");
}

}  // namespace platform::core

namespace platform {

void setReportSink(std::FILE* sink) { core::runtime().reports = sink; }

}  // namespace platform
