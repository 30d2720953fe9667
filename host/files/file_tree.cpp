/*
 * Looks up clean paths in a flat vector of files sorted by name, with no tree ever built. A path
 * becomes a full name by way of the prefix, and a binary search finds it. Names that share a
 * beginning are adjacent in that order, so one search also answers whether a folder exists and
 * where its listing starts.
 */
#include "files/file_tree.h"

#include <algorithm>

namespace zentok::host {
namespace {

bool byName(const EmbeddedFile& a, const EmbeddedFile& b) { return a.name < b.name; }

auto firstNotBefore(const std::vector<EmbeddedFile>& files, std::string_view name) {
    return std::lower_bound(files.begin(), files.end(), name,
                            [](const EmbeddedFile& f, std::string_view n) { return f.name < n; });
}

}  // namespace

FileTree::FileTree(std::vector<EmbeddedFile> files, std::string prefix)
    : files_(std::move(files)), prefix_(std::move(prefix)) {}

std::optional<FileTree> FileTree::open(std::span<const EmbeddedFile> files, std::string_view folder) {
    std::vector<EmbeddedFile> sorted(files.begin(), files.end());
    std::sort(sorted.begin(), sorted.end(), byName);
    std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    FileTree tree(std::move(sorted), std::move(prefix));
    // Asks through the tree's own prefix, since the local one has been moved from. With an empty
    // prefix, only an empty set fails.
    if (!tree.hasFilesUnder(tree.prefix_)) return std::nullopt;
    return tree;
}

std::string FileTree::nameOf(std::string_view cleanPath) const {
    // The min keeps an empty path from removing more than it holds, which would be undefined.
    cleanPath.remove_prefix(std::min<std::size_t>(1, cleanPath.size()));  // the leading "/"
    return prefix_ + std::string(cleanPath);
}

bool FileTree::hasFilesUnder(std::string_view folderName) const {
    auto it = firstNotBefore(files_, folderName);
    return it != files_.end() && it->name.starts_with(folderName);
}

TreeEntry FileTree::find(std::string_view cleanPath) const {
    if (cleanPath == "/") return {TreeEntry::Kind::folder, {}};
    std::string name = nameOf(cleanPath);
    auto it = firstNotBefore(files_, name);
    if (it != files_.end() && it->name == name) return {TreeEntry::Kind::file, it->data};
    // The added "/" keeps "/a" from matching a file such as "ab.txt".
    if (hasFilesUnder(name + "/")) return {TreeEntry::Kind::folder, {}};
    return {};
}

std::vector<ListedEntry> FileTree::list(std::string_view cleanPath) const {
    // The prefix already ends in "/" or is empty, so the root gets no second slash.
    std::string folder = cleanPath == "/" ? prefix_ : nameOf(cleanPath) + "/";
    std::vector<ListedEntry> entries;
    for (auto it = firstNotBefore(files_, folder); it != files_.end() && it->name.starts_with(folder); ++it) {
        // For folder "static/a/", the name "static/a/b/c.txt" leaves "b/c.txt" and is listed as
        // folder "b".
        std::string_view rest = it->name.substr(folder.size());
        std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            entries.push_back({rest, false});
        else
            entries.push_back({rest.substr(0, slash), true});
    }
    // Files under one sub-folder are adjacent but not necessarily in the
    // order of the sub-folder's own name ("a.txt" sorts before "a/x").
    std::sort(entries.begin(), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
    // A sub-folder was added once per file beneath it; sorting made those repeats adjacent, as
    // unique needs.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

}  // namespace zentok::host
