// Boost.JSON's compiled part, built into the module: Debian packages it for
// the host's system only.
#include <boost/json/src.hpp>
