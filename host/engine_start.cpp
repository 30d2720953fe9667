/*
 * Turns a standard exception thrown while the engine starts into a message on standard error and
 * false.
 */
#include "engine_start.h"

#include <exception>
#include <iostream>

#include "zentok/translate.h"

namespace zentok::host {

bool startEngine() {
    try {
        zentok::InitializeEngine();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "zentok: " << e.what() << "\n";
        return false;
    }
}

}  // namespace zentok::host
