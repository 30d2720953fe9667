// A stand-in for the system's URL opener (installed as `xdg-open` in a folder
// of its own that a test puts first on PATH) that reports the descriptors it
// was started with, one number a line, in the file named by
// ZENTOK_OPENER_REPORT, and does nothing else.
#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main() {
    const char* reportPath = std::getenv("ZENTOK_OPENER_REPORT");
    if (!reportPath) return 2;
    std::vector<std::string> open;
    DIR* listing = opendir("/proc/self/fd");
    if (!listing) return 2;
    const std::string own = std::to_string(dirfd(listing));
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != own) open.push_back(name);
    }
    closedir(listing);
    // Written whole under another name first, so the test never reads half a report.
    const std::string part = std::string(reportPath) + ".part";
    {
        std::ofstream report(part);
        for (const std::string& fd : open) report << fd << "\n";
    }
    return std::rename(part.c_str(), reportPath) == 0 ? 0 : 2;
}
