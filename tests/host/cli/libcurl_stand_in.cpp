// A libcurl.so.4 with none of libcurl's functions: what the update check
// meets when the library it opens is not the one it expects.
