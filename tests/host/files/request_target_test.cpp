/*
 * Checks how parseRequestTarget splits a raw request target into a decoded path and an untouched
 * query, and that it gives nothing for a broken escape. The path comes out literally: dot segments
 * and double slashes stay, so whoever looks it up must cope with them.
 */
#include "files/request_target.h"

#include <gtest/gtest.h>

namespace zentok::host {
namespace {

TEST(RequestTarget, DecodesThePathAndKeepsTheQueryAsSent) {
    const struct {
        const char* target;
        const char* path;
        const char* query;
    } cases[] = {
        {"/", "/", ""},
        {"/a/b?x=%20y", "/a/b", "x=%20y"},
        {"/references/%E8%BD%AC%E5%86%99%E8%A1%A8.pdf", "/references/转写表.pdf", ""},
        {"/%2e%2e/%2E%2E/x", "/../../x", ""},
        {"/a%2Fb", "/a/b", ""},
        {"/a%3Fb?c", "/a?b", "c"},
        {"/a+b", "/a+b", ""},
        {"//a//b", "//a//b", ""},  // a path, not an authority
        {"/?", "/", ""},
        {"http://127.0.0.1:8080/x%20y?q", "/x y", "q"},
        {"http://127.0.0.1:8080", "/", ""},
        {"*", "/*", ""},
    };
    // "/a%3Fb?c" shows the order needed: split at the first raw "?", then decode. Decoding first
    // would cut the path at "/a".
    for (const auto& c : cases) {
        auto parsed = parseRequestTarget(c.target);
        ASSERT_TRUE(parsed) << c.target;
        EXPECT_EQ(parsed->path, c.path) << c.target;
        EXPECT_EQ(parsed->query, c.query) << c.target;
    }
}

TEST(RequestTarget, KeepsEveryDecodedByte) {
    auto parsed = parseRequestTarget("/a%00b%0D%0A%FF");
    ASSERT_TRUE(parsed);
    // The length 7 is spelled out because the literal holds a zero byte; without it the string
    // would end after "/a".
    EXPECT_EQ(parsed->path, std::string("/a\0b\r\n\xFF", 7));
}

TEST(RequestTarget, RefusesMalformedEscapes) {
    for (const char* target : {"/%", "/%z", "/%zz", "/a%4", "/%G0", "http://h/%zz"})
        EXPECT_FALSE(parseRequestTarget(target)) << target;
}

}  // namespace
}  // namespace zentok::host
