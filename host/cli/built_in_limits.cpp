// ZENTOK_TIME_LIMIT_PERCENT (a CMake setting of each executable) is 100 for
// the program; a build for tests runs every time limit shorter by the same
// factor, so that tests of what happens when a limit passes wait less; it is
// kept to this one file, like the update-check addresses.
#include "cli/built_in_limits.h"

namespace zentok::host {
namespace {

void shorten(std::chrono::steady_clock::duration& limit) {
    limit = limit * ZENTOK_TIME_LIMIT_PERCENT / 100;
}

}  // namespace

ServingSettings builtInServingSettings() {
    ServingSettings settings;
    shorten(settings.connections.requestArrival);
    shorten(settings.connections.keepAliveIdle);
    shorten(settings.connections.answerAcceptance);
    shorten(settings.connections.pageSilence);
    shorten(settings.watchdog.firstPage);
    shorten(settings.watchdog.lossGrace);
    shorten(settings.watchdogTick);
    return settings;
}

}  // namespace zentok::host
