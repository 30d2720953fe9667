/*
 * Checks the two string functions that work on request paths, without touching a file system.
 * cleanPath resolves a path to one rooted spelling, and lastSegment picks the final name out of a
 * path as it stands.
 */
#include "files/clean_path.h"

#include <gtest/gtest.h>

namespace zentok::host {
namespace {

TEST(CleanPath, ResolvesDotsSlashesAndNeverClimbsAboveTheRoot) {
    const struct {
        const char* path;
        const char* clean;
    } cases[] = {
        {"/", "/"},
        {"", "/"},
        {"//", "/"},
        {"/./", "/"},
        {"/a/", "/a"},
        {"/a//b///c", "/a/b/c"},
        {"/a/./b/.", "/a/b"},
        {"/a/b/..", "/a"},
        {"/a/b/../../c", "/c"},
        {"/..", "/"},
        {"/../..", "/"},
        {"/../a/../../b", "/b"},
        {"/a/../../../etc/passwd", "/etc/passwd"},
        {"a/b", "/a/b"},
        {"/...", "/..."},     // three dots is a name
        {"/a/..b/c..", "/a/..b/c.."},
        {"/转写表.pdf/", "/转写表.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanPath(c.path), c.clean) << "path: " << c.path;
}

// Dots are not resolved here, so "/a/." ends in "." while cleanPath would give "/a". A path with
// no name yields "/".
TEST(LastSegment, IgnoresTrailingSlashes) {
    EXPECT_EQ(lastSegment("/references"), "references");
    EXPECT_EQ(lastSegment("/a/b/"), "b");
    EXPECT_EQ(lastSegment("/a/b//"), "b");
    EXPECT_EQ(lastSegment("/a/."), ".");
    EXPECT_EQ(lastSegment("/"), "/");
    EXPECT_EQ(lastSegment(""), "/");
}

}  // namespace
}  // namespace zentok::host
