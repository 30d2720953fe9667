#include "zentok_process.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "peer.h"

namespace zentok::test {
namespace {

// Far beyond what start-up needs on a loaded machine, sanitizers included.
constexpr auto startPatience = std::chrono::seconds(120);

unsigned short portOf(const std::string& url) {
    const std::size_t colon = url.rfind(':');
    if (!url.starts_with("http://127.0.0.1:") || colon == std::string::npos)
        throw std::runtime_error("unexpected address \"" + url + "\"");
    return static_cast<unsigned short>(std::stoi(url.substr(colon + 1)));
}

// The first complete line of `path`, once there is one.
std::optional<std::string> firstLine(const std::filesystem::path& path) {
    const std::string text = readFile(path.string());
    const std::size_t end = text.find('\n');
    // Without its newline the line may be half written, and a port cut short would still parse as
    // a number.
    if (end == std::string::npos) return std::nullopt;
    return text.substr(0, end);
}

// The shell lowers the soft limit for itself and then becomes zentok,
// which starts with that limit; the test's own process keeps its own.
std::string programFor(std::optional<int> descriptorLimit) { return descriptorLimit ? "/bin/sh" : ZENTOK_EXECUTABLE; }

// After `sh -c script`, the next argument becomes $0 and the rest "$@", so the executable's path
// goes in as $0 and args follow unchanged. Because of exec, zentok takes over the shell's process
// id, and pid(), the signals and the /proc reads reach zentok itself.
std::vector<std::string> argumentsFor(const std::vector<std::string>& args, std::optional<int> descriptorLimit) {
    std::vector<std::string> argv;
    if (descriptorLimit)
        argv = {"-c", "ulimit -S -n " + std::to_string(*descriptorLimit) + " && exec \"$0\" \"$@\"", ZENTOK_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// The stand-in opener comes first in PATH.
std::string pathOrDefault() {
    const char* path = std::getenv("PATH");
    return path ? path : "/usr/bin:/bin";
}

}  // namespace

ZentokProcess::ZentokProcess(const std::vector<std::string>& args, const std::filesystem::path& openerDir,
                             std::optional<int> descriptorLimit)
    : dir_(openerDir),
      process_(programFor(descriptorLimit), argumentsFor(args, descriptorLimit),
               {{"PATH", dir_.string() + ":" + pathOrDefault()}, {"ZENTOK_TEST_OPENED", (dir_ / "opened").string()}},
               dir_.string()),
      startedAt_(std::chrono::steady_clock::now()) {}

ZentokProcess ZentokProcess::serve(std::optional<int> descriptorLimit) {
    ZentokProcess p({"serve"}, makeTemporaryDirectory(), descriptorLimit);
    const auto deadline = std::chrono::steady_clock::now() + startPatience;
    std::optional<std::string> line;
    while (!(line = firstLine(p.dir_ / "stdout"))) {
        // A process that has died is noticed at once instead of after the full wait. The message
        // copies the error output before p is destroyed, which removes the directory.
        if (!p.running() || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("zentok serve printed no address; errors: " + p.errors());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    p.port_ = portOf(*line);
    return p;
}

ZentokProcess ZentokProcess::desktop() {
    const std::filesystem::path dir = makeTemporaryDirectory();
    const std::filesystem::path opener = dir / "xdg-open";
    {
        // The script writes to a .part file and renames it, so "opened" appears with its content
        // complete. The inner scope closes the script before it is run; Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"$ZENTOK_TEST_OPENED.part\" && mv \"$ZENTOK_TEST_OPENED.part\" "
                  "\"$ZENTOK_TEST_OPENED\"\n";
    }
    // A newly created file is not executable, and the search through PATH would pass it over.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ZentokProcess p({}, dir);
    const auto deadline = std::chrono::steady_clock::now() + startPatience;
    std::optional<std::string> line;
    while (!(line = firstLine(dir / "opened"))) {
        if (!p.running() || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("zentok opened no browser; errors: " + p.errors());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    p.port_ = portOf(*line);
    return p;
}

ZentokProcess::ZentokProcess(ZentokProcess&& other) noexcept
    : dir_(std::move(other.dir_)),
      process_(std::move(other.process_)),
      port_(other.port_),
      startedAt_(other.startedAt_) {
    // Marks the source as empty, so that only the new owner kills the process, checks its errors
    // and removes the directory.
    other.moved_ = true;
}

ZentokProcess::~ZentokProcess() {
    if (moved_) return;
    if (process_.running()) {
        process_.signal(SIGKILL);
        // Waiting after the kill makes sure that nothing writes to the directory any more when the
        // errors are read and the files removed.
        process_.waitForExit(startPatience);
    }
    checkForSanitizerReport();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

bool ZentokProcess::running() { return process_.running(); }

std::optional<int> ZentokProcess::waitForExit(std::chrono::steady_clock::duration limit) {
    return process_.waitForExit(limit);
}

int ZentokProcess::stop() {
    process_.signal(SIGTERM);
    const auto status = waitForExit(startPatience);
    if (!status) {
        // The exception skips the report check here; the destructor still makes it.
        process_.signal(SIGKILL);
        throw std::runtime_error("zentok did not stop on SIGTERM");
    }
    checkForSanitizerReport();
    return *status;
}

// Returns what follows the colon, with leading blanks and unit: for VmRSS something like "  5120
// kB", of which std::stol takes 5120. Throws when the process is gone, since its status file then
// cannot be opened.
std::string ZentokProcess::procStatusField(const std::string& name) const {
    std::ifstream status("/proc/" + std::to_string(pid()) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name + ":")) return line.substr(name.size() + 1);
    throw std::runtime_error("no " + name + " for process " + std::to_string(pid()));
}

int ZentokProcess::idleThreadCount() {
    Peer peer(port_);
    peer.send("POST /version HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n\r\n");
    if (peer.readResponse().result_int() != 200) throw std::runtime_error("POST /version failed");
    // Connections are served by a fixed pool: the count is the same with
    // `peer` open or closed.
    return threadCount();
}

bool ZentokProcess::settlesTo(int threads, std::chrono::steady_clock::duration limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Fewer threads than asked for also count as settled. The count is taken before the clock is
    // checked, so a process already there passes even with a limit of zero.
    while (threadCount() > threads) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

long ZentokProcess::residentKiB() const { return std::stol(procStatusField("VmRSS")); }

long ZentokProcess::peakResidentKiB() const { return std::stol(procStatusField("VmHWM")); }

int ZentokProcess::threadCount() const { return std::stoi(procStatusField("Threads")); }

int ZentokProcess::openDescriptors() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid()) + "/fd"))
        ++count;
    return count;
}

std::string ZentokProcess::descriptorTargets() const {
    std::string list;
    std::error_code ec;
    // With the error code, a process that has gone gives an empty list here, and a descriptor
    // closed meanwhile shows an empty target; this text only accompanies a failure message.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid()) + "/fd", ec))
        list += entry.path().filename().string() + " -> " + std::filesystem::read_symlink(entry.path(), ec).string() + "\n";
    return list;
}

std::string ZentokProcess::inheritableSockets() const {
    constexpr unsigned long closeOnExec = 02000000;  // O_CLOEXEC in the "flags:" of fdinfo, in octal
    const std::string proc = "/proc/" + std::to_string(pid());
    std::string list;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
        if (!target.starts_with("socket:")) continue;
        std::ifstream info(proc + "/fdinfo/" + entry.path().filename().string());
        unsigned long flags = 0;
        // The flags are printed in octal, hence base 8: 02000002 contains 02000000, so that socket
        // is left out. If no flags line can be read, flags stays 0 and the socket is listed.
        for (std::string line; std::getline(info, line);)
            if (line.starts_with("flags:")) flags = std::stoul(line.substr(6), nullptr, 8);
        if (!(flags & closeOnExec)) list += entry.path().filename().string() + " -> " + target + "\n";
    }
    return list;
}

std::string ZentokProcess::errors() const { return process_.standardError(); }

// The undefined-behaviour sanitizer writes "runtime error:" in its messages, so both phrases are
// searched for. ADD_FAILURE marks the test as failed without throwing, which lets the destructor
// call this too.
void ZentokProcess::checkForSanitizerReport() const {
    const std::string text = errors();
    if (text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos)
        ADD_FAILURE() << "the server reported a fault:\n" << text;
}

}  // namespace zentok::test
