#pragma once
// A small tree that holds every kind of entry the file service treats apart,
// under the folder "site"; "outside/" lies next to it and must stay out of
// reach. Listed out of order on purpose: the tree sorts what it is given.
#include <string>
#include <vector>

#include "embedded_file.h"

namespace zentok::test {

using namespace std::string_view_literals;

// The alphabet 40 times over: room for several ranges in one answer.
inline const std::string& letters() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 40; ++i) t += "abcdefghijklmnopqrstuvwxyz";
        return t;
    }();
    return text;
}

inline const std::vector<zentok::EmbeddedFile>& fixtureFiles() {
    static const std::vector<zentok::EmbeddedFile> files{
        {"site/data/letters.txt", letters()},
        {"site/numbers.txt", "0123456789abcdefghij"},
        {"site/index.html", "<!DOCTYPE html><title>home</title>\n"},
        {"site/app/index.html", "<!DOCTYPE html><title>app</title>\n"},
        {"site/app/main.js", "console.log(1);\n"},
        {"site/docs/转写表.pdf", "%PDF-1.4 fixture\n"},
        {"site/docs/a b&c.txt", "spaces\n"},
        {"site/docs/sub/deep.txt", "deep\n"},
        {"site/docs.txt", "next to the folder docs\n"},
        {"site/data/README", "plain words\n"},
        {"site/data/blob", "\x00\x01\x02\x03"sv},
        {"site/data/page", "<html><body>x</body></html>"},
        {"site/LOGO.PNG", "not really a picture"},
        {"site/empty.txt", ""},
        {"outside/secret.txt", "secret"},
        {"sitemap.txt", "a sibling whose name begins like the root"},
    };
    return files;
}

}  // namespace zentok::test
