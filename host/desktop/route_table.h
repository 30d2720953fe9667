#pragma once
// The route table of the program, the same for the desktop start and for
// `zentok serve`.
#include <memory>

#include "api/update_check.h"
#include "desktop/watchdog.h"
#include "http/router.h"

namespace zentok::host {

// `watchdog` hears of every /feeddog connection.
std::shared_ptr<Router> makeRouter(const UpdateCheckSettings& updateCheck, std::shared_ptr<Watchdog> watchdog);

}  // namespace zentok::host
