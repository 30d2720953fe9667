/*
 * Checks how a content type is chosen from a file's name and its bytes. A known extension decides
 * alone, otherwise the bytes are sniffed, and the last test calls the sniffer directly to fix how
 * far it reads.
 */
#include "files/content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace zentok::host {
namespace {

using namespace std::string_literals;

TEST(ContentType, ComesFromTheExtensionWhateverTheBytes) {
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"3rd/vue/vue.global.js", "text/javascript; charset=utf-8"},
        {"style.css", "text/css; charset=utf-8"},
        {"logo.png", "image/png"},
        {"references/流程图.jpg", "image/jpeg"},
        {"references/转写表.pdf", "application/pdf"},
        {"favicon.ico", "image/x-icon"},
        {"download.txt", "text/plain; charset=utf-8"},
        {"LOGO.PNG", "image/png"},
        {"a.b/page.HTML", "text/html; charset=utf-8"},
    };
    // Bytes that would sniff as something else entirely.
    const std::string binary = "\x00\x01\x02"s;
    // The same three bytes go with each name, so the differing results can come only from the
    // extension, which is matched without regard to case.
    for (const auto& c : cases) EXPECT_EQ(contentTypeFor(c.name, binary), c.type) << c.name;
}

TEST(ContentType, IsSniffedWhenTheExtensionIsUnknownOrMissing) {
    const struct {
        const char* name;
        // A std::string, because some samples hold zero bytes that a C string would end at. The s
        // suffix keeps them, and "ab\x00" is split from "cd" so that the hex escape does not
        // swallow the letters c and d.
        std::string data;
        const char* type;
    } cases[] = {
        {"README", "plain words\n", "text/plain; charset=utf-8"},
        {"notes.md", "# title\n", "text/plain; charset=utf-8"},
        {"a.dir/page", "  \n<!doctype html><p>x", "text/html; charset=utf-8"},
        {"page", "<html>", "text/html; charset=utf-8"},
        {"fragment", "<p>hello", "text/html; charset=utf-8"},
        {"picture", "\x89PNG\r\n\x1A\n\x00\x00"s, "image/png"},
        {"photo", "\xFF\xD8\xFF\xE0"s, "image/jpeg"},
        {"paper", "%PDF-1.7\n", "application/pdf"},
        {"icon", "\x00\x00\x01\x00\x01\x00"s, "image/x-icon"},
        {"blob", "ab\x00" "cd"s, "application/octet-stream"},
        {"empty", "", "text/plain; charset=utf-8"},
        {"chinese", "转写表", "text/plain; charset=utf-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(contentTypeFor(c.name, c.data), c.type) << c.name;
}

TEST(ContentType, SniffsOnlyTheFirst512Bytes) {
    std::string text(512, 'a');
    // The zero byte sits at index 512, just past the window, and is not seen. In the next line it
    // is at index 511, the last byte read, and turns the type to binary.
    EXPECT_EQ(sniffContentType(text + "\x00"s), "text/plain; charset=utf-8");
    EXPECT_EQ(sniffContentType(std::string(511, 'a') + "\x00"s), "application/octet-stream");
}

}  // namespace
}  // namespace zentok::host
