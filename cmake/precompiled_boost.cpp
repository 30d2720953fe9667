// The one file of the target that makes the precompiled Boost headers
// (precompiled_boost.cmake); the header is what it is built for.
