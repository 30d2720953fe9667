// The embedded tree as built: exactly the files the page needs, each with
// the bytes of the file it was made from.
#include "files/static_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace zentok::host {
namespace {

// A path of the source tree, or an absolute one for a file the build makes.
std::string readSourceFile(const std::string& relative) {
    // The page script's path comes from the build and may be absolute; the others are taken from
    // the source root.
    const std::string path = relative.starts_with('/') ? relative : std::string(ZENTOK_SOURCE_DIR) + "/" + relative;
    // Binary mode keeps line ends as they are, which a comparison byte for byte depends on.
    std::ifstream in(path, std::ios::binary);
    // Does not stop the test: an unreadable source yields an empty string, so the comparison that
    // follows fails too unless the embedded file is empty.
    EXPECT_TRUE(in) << relative << " cannot be read";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file of the tree and the source it is copied from.
const std::map<std::string, std::string>& expectedFiles() {
    // A file added to or dropped from the embedded tree needs the same change here. The keys keep
    // the "static/" prefix of the embedded names, while paths asked of staticRoot() go without it.
    static const std::map<std::string, std::string> files{
        {"static/index.html", "web/index.html"},
        {"static/script.js", ZENTOK_PAGE_SCRIPT},
        {"static/style.css", "web/style.css"},
        {"static/logo.png", "web/logo.png"},
        {"static/favicon.ico", "web/favicon.ico"},
        {"static/wasm_exec.js", "web/wasm_exec.js"},
        {"static/zentok-web-wasm.js", "web/zentok-web-wasm.js"},
        {"static/3rd/vue/vue.global.js", "node_modules/vue/dist/vue.global.js"},
        {"static/3rd/vue/download.txt", "host/files/3rd-notes/vue/download.txt"},
        {"static/3rd/element-plus/index.full.js", "node_modules/element-plus/dist/index.full.js"},
        {"static/3rd/element-plus/index.css", "node_modules/element-plus/dist/index.css"},
        {"static/3rd/element-plus/download.txt", "host/files/3rd-notes/element-plus/download.txt"},
        {"static/references/转写表.pdf", "web/references/转写表.pdf"},
        {"static/references/流程图.jpg", "web/references/流程图.jpg"},
        {"static/references/试论文.pdf", "web/references/试论文.pdf"},
        {"static/references/设计书.pdf", "web/references/设计书.pdf"},
    };
    return files;
}

TEST(StaticTree, HoldsExactlyTheFilesOfThePage) {
    std::set<std::string> embedded;
    // A set swallows a name embedded twice; the strict comparison in IsSortedByNameForLookup is
    // what catches that.
    for (const EmbeddedFile& file : staticFiles()) embedded.insert(std::string(file.name));
    std::set<std::string> expected;
    for (const auto& [name, source] : expectedFiles()) expected.insert(name);
    EXPECT_EQ(embedded, expected);
}

TEST(StaticTree, CarriesEachFileByteForByte) {
    for (const EmbeddedFile& file : staticFiles()) {
        auto source = expectedFiles().find(std::string(file.name));
        if (source == expectedFiles().end()) continue;  // reported by HoldsExactlyTheFilesOfThePage
        // Compared inside EXPECT_TRUE so that a mismatch prints the two names and not the
        // contents, which run to megabytes for some files.
        EXPECT_TRUE(file.data == readSourceFile(source->second)) << file.name << " differs from " << source->second;
    }
}

TEST(StaticTree, IsSortedByNameForLookup) {
    auto files = staticFiles();
    // Strictly less, so equal neighbours fail as well as swapped ones.
    for (std::size_t i = 1; i < files.size(); ++i) EXPECT_LT(files[i - 1].name, files[i].name);
}

TEST(StaticTree, HasItsFiveFoldersWithTheirEntries) {
    const FileTree& root = staticRoot();
    // Each list holds direct children only, in byte order of their names. For the references that
    // is the order of their UTF-8 bytes: 流 starts with E6, while 设, 试 and 转 start with E8 and
    // differ in the second byte, AE, AF and BD.
    const std::pair<const char*, std::vector<ListedEntry>> folders[] = {
        {"/",
         {{"3rd", true},
          {"favicon.ico", false},
          {"index.html", false},
          {"logo.png", false},
          {"references", true},
          {"script.js", false},
          {"style.css", false},
          {"wasm_exec.js", false},
          {"zentok-web-wasm.js", false}}},
        {"/3rd", {{"element-plus", true}, {"vue", true}}},
        {"/3rd/vue", {{"download.txt", false}, {"vue.global.js", false}}},
        {"/3rd/element-plus", {{"download.txt", false}, {"index.css", false}, {"index.full.js", false}}},
        {"/references", {{"流程图.jpg", false}, {"设计书.pdf", false}, {"试论文.pdf", false}, {"转写表.pdf", false}}},
    };
    for (const auto& [path, entries] : folders) {
        // Checked apart from the list, since list alone does not tell a missing path from a file:
        // both give an empty one.
        EXPECT_EQ(root.find(path).kind, TreeEntry::Kind::folder) << path;
        EXPECT_EQ(root.list(path), entries) << path;
    }
}

TEST(StaticTree, CarriesTheLibraryVersionsThePageNeeds) {
    // The exact sizes tie the tree to one build of each library. Moving to another version means
    // changing these numbers, the version strings below and the download notes together.
    EXPECT_EQ(staticRoot().find("/3rd/vue/vue.global.js").data.size(), 525616u);
    EXPECT_EQ(staticRoot().find("/3rd/element-plus/index.full.js").data.size(), 2096761u);
    EXPECT_EQ(staticRoot().find("/3rd/element-plus/index.css").data.size(), 323681u);
    // The builds name their version in their opening comment.
    EXPECT_NE(staticRoot().find("/3rd/vue/vue.global.js").data.substr(0, 200).find("3.4.38"), std::string::npos);
    // Only the first 200 bytes are searched, so that the same digits further down in the code
    // cannot pass for the version.
    EXPECT_NE(staticRoot().find("/3rd/element-plus/index.full.js").data.substr(0, 200).find("2.8.0"),
              std::string::npos);
    EXPECT_NE(staticRoot().find("/3rd/vue/download.txt").data.find("vue@3.4.38"), std::string::npos);
    EXPECT_NE(staticRoot().find("/3rd/element-plus/download.txt").data.find("element-plus@2.8.0"), std::string::npos);
}

TEST(StaticTree, PlaceholdersAreTheDummyLine) {
    // The whole content is compared, so putting a real script in place of either placeholder makes
    // this test fail until it is changed too.
    EXPECT_EQ(staticRoot().find("/wasm_exec.js").data, "// dummy\n");
    EXPECT_EQ(staticRoot().find("/zentok-web-wasm.js").data, "// dummy\n");
}

TEST(StaticTree, AssetsAreFilesOfTheirKind) {
    using namespace std::string_view_literals;
    // The views need the sv suffix because the icon's signature begins with a zero byte. Built
    // from a plain literal, that view would be empty, and as every string starts with the empty
    // one, the check would pass for whatever the file held. With the suffix all six bytes count.
    const std::pair<const char*, std::string_view> signatures[] = {
        {"/logo.png", "\x89PNG\r\n\x1A\n"sv},
        {"/favicon.ico", "\x00\x00\x01\x00\x01\x00"sv},  // an icon of one image
        {"/references/转写表.pdf", "%PDF-"sv},
        {"/references/试论文.pdf", "%PDF-"sv},
        {"/references/设计书.pdf", "%PDF-"sv},
        {"/references/流程图.jpg", "\xFF\xD8\xFF"sv},
    };
    // Only the opening bytes are looked at: this tells a file of the wrong kind, while
    // CarriesEachFileByteForByte compares the rest.
    for (auto [path, signature] : signatures)
        EXPECT_TRUE(staticRoot().find(path).data.starts_with(signature)) << path;
}

}  // namespace
}  // namespace zentok::host
