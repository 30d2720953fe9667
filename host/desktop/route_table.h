#pragma once
// The route table of the program, the same for the desktop start and for
// `zentok serve`.
#include <memory>

#include "router.h"
#include "update_check.h"
#include "watchdog.h"

namespace zentok::host {

// `watchdog` hears of every /feeddog connection.
std::shared_ptr<Router> makeRouter(const UpdateCheckSettings& updateCheck, std::shared_ptr<Watchdog> watchdog);

}  // namespace zentok::host
