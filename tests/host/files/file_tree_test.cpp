/*
 * Exercises FileTree on the small fixture list, which holds only file names and bytes. A folder is
 * never given there, only implied by a slash in some file's name, so find, list and open are each
 * checked on folders, files and near misses of both. Every test builds its own tree from the
 * shared fixture, so their order does not matter.
 */
#include "files/file_tree.h"

#include <gtest/gtest.h>

#include "fixture_tree.h"

namespace zentok::host {
namespace {

using Kind = TreeEntry::Kind;

// Opened at "site", so the tests' paths start below it: "/docs.txt" is the entry "site/docs.txt".
FileTree fixture() { return *FileTree::open(test::fixtureFiles(), "site"); }

TEST(FileTree, FindsFilesAndTheFoldersTheyImply) {
    const FileTree tree = fixture();
    const struct {
        const char* path;
        Kind kind;
    } cases[] = {
        {"/", Kind::folder},
        {"/docs", Kind::folder},
        {"/docs/sub", Kind::folder},
        {"/docs.txt", Kind::file},
        {"/docs/sub/deep.txt", Kind::file},
        {"/docs/转写表.pdf", Kind::file},
        {"/empty.txt", Kind::file},
        {"/doc", Kind::missing},
        {"/docs/s", Kind::missing},
        {"/site", Kind::missing},
        {"/outside/secret.txt", Kind::missing},
        {"/map.txt", Kind::missing},
        {"/docs/sub/deep.txt/x", Kind::missing},
    };
    // "/map.txt" guards the root's boundary: cutting "site" off "sitemap.txt" without asking for a
    // slash would leave "map.txt". "/doc" and "/docs/s" do the same for prefixes inside the tree.
    for (const auto& c : cases) EXPECT_EQ(tree.find(c.path).kind, c.kind) << c.path;
    EXPECT_EQ(tree.find("/numbers.txt").data, "0123456789abcdefghij");
    // The blob starts with a zero byte, so a size taken as for a C string would be 0, not 4.
    EXPECT_EQ(tree.find("/data/blob").data.size(), 4u);
}

TEST(FileTree, ListsTheEntriesOfAFolderSortedByName) {
    const FileTree tree = fixture();
    // "sub" is listed once, as a folder, though only "sub/deep.txt" implies it.
    EXPECT_EQ(tree.list("/docs"), (std::vector<ListedEntry>{{"a b&c.txt", false}, {"sub", true}, {"转写表.pdf", false}}));
    // "docs" sorts before "docs.txt" although "docs.txt" sorts before "docs/…".
    EXPECT_EQ(tree.list("/"), (std::vector<ListedEntry>{{"LOGO.PNG", false},
                                                         {"app", true},
                                                         {"data", true},
                                                         {"docs", true},
                                                         {"docs.txt", false},
                                                         {"empty.txt", false},
                                                         {"index.html", false},
                                                         {"numbers.txt", false}}));
    EXPECT_TRUE(tree.list("/numbers.txt").empty());
    EXPECT_TRUE(tree.list("/nothing").empty());
}

TEST(FileTree, OpensOnlyAFolderThatHoldsFiles) {
    EXPECT_TRUE(FileTree::open(test::fixtureFiles(), "site/docs"));
    EXPECT_TRUE(FileTree::open(test::fixtureFiles(), ""));
    EXPECT_FALSE(FileTree::open(test::fixtureFiles(), "static"));
    EXPECT_FALSE(FileTree::open(test::fixtureFiles(), "sit"));
    EXPECT_FALSE(FileTree::open(test::fixtureFiles(), "site/numbers.txt"));
    EXPECT_FALSE(FileTree::open({}, ""));
}

}  // namespace
}  // namespace zentok::host
