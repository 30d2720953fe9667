// Boost.JSON and Boost.URL in their header-only form: their compiled parts,
// once for the whole program.
#include <boost/json/src.hpp>
#include <boost/url/src.hpp>
