#pragma once
// The platform's part of opening a listener: the socket itself, made so that
// no child process inherits it. sockets.cpp binds and listens for both.
#include "platform/net.h"

namespace zentok::host {

void openListeningSocket(tcp::acceptor& acceptor, const tcp& protocol, error_code& ec);

}  // namespace zentok::host
