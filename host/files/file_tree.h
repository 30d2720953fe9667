#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "embedded_file.h"

namespace zentok::host {

struct TreeEntry {
    enum class Kind { missing, file, folder };
    Kind kind = Kind::missing;
    std::string_view data;  // a file's bytes
};

struct ListedEntry {
    std::string_view name;  // one segment
    bool isFolder = false;
    bool operator==(const ListedEntry&) const = default;
};

// One folder of a set of embedded files, seen as a tree of folders and files
// addressed by clean paths ("/" is the folder itself, "/a/b.txt" a file in
// its sub-folder a). Folders are not stored: a folder exists because files
// lie under it. Read-only, so threads share it freely.
class FileTree {
public:
    // Fails when no file lies under `folder` ("" opens the whole set).
    static std::optional<FileTree> open(std::span<const EmbeddedFile> files, std::string_view folder);

    TreeEntry find(std::string_view cleanPath) const;

    // The entries directly inside a folder, sorted by name; empty for
    // anything that is not a folder.
    std::vector<ListedEntry> list(std::string_view cleanPath) const;

private:
    FileTree(std::vector<EmbeddedFile> files, std::string prefix);
    std::string nameOf(std::string_view cleanPath) const;
    bool hasFilesUnder(std::string_view folderName) const;

    std::vector<EmbeddedFile> files_;  // sorted by name
    std::string prefix_;               // the folder's name and "/", or "" for the whole set
};

}  // namespace zentok::host
