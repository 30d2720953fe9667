// The file service over real sockets: every answer is written by the
// service, carried over loopback TCP and parsed back as an HTTP client would.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "files/file_service.h"
#include "files/static_files.h"
#include "fixture_tree.h"
#include "http_test_server.h"

namespace zentok::test {
namespace {

// Compared byte for byte with the body of a missing path, the final newline included.
constexpr std::string_view notFound = "404 page not found\n";
constexpr std::string_view textType = "text/plain; charset=utf-8";
constexpr std::string_view htmlType = "text/html; charset=utf-8";
// The UTF-8 bytes of the name in uppercase hex. It serves as a request target and also inside
// expected Location values and links, so the service has to write its escapes in this same form.
const std::string encodedTable = "%E8%BD%AC%E5%86%99%E8%A1%A8.pdf";  // 转写表.pdf

// A field that is absent reads as an empty string, so a missing header shows up as a failed
// comparison and not as an exception.
std::string header(const Response& res, http::field field) { return std::string(res[field]); }

// Checks that hold for every answer of the service.
void expectWellFormed(const Response& res, std::string_view target) {
    // With no date sent, a client has no validator to repeat in If-Range, which fits the range
    // tests below where an If-Range header leads to the whole file.
    EXPECT_EQ(res.count(http::field::last_modified), 0u) << target;
    // Compared as text, so an answer without a body, such as a redirect, must still say "0".
    EXPECT_EQ(header(res, http::field::content_length), std::to_string(res.body().size())) << target;
}

// One server and one tree are shared by the tests of this suite. The tests only read from them, so
// their order does not matter.
class FixtureService : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new host::FileTree(*host::FileTree::open(fixtureFiles(), "site"));
        // The handler captures nothing and reads the static tree_ on each request, so tree_ has to
        // be set before the server exists and stay valid for as long as it runs.
        server_ = new HttpTestServer([](const Request& req) { return host::serveFromTree(*tree_, req); });
    }
    static void TearDownTestSuite() {
        // The server goes first because its handler still dereferences tree_; deleting the tree
        // before it could leave a request reading freed memory.
        delete server_;
        delete tree_;
    }
    // Targets are passed on as written, escapes and dots included, because their exact spelling is
    // what the tests are about. Each entry of headers is a full "Name: value" line.
    static Response fetch(std::string_view target, const std::vector<std::string>& headers = {}) {
        Response res = get(server_->port(), target, headers);
        expectWellFormed(res, target);
        return res;
    }

    static inline host::FileTree* tree_ = nullptr;
    static inline HttpTestServer* server_ = nullptr;
};

// A client resolves these locations against the URL it asked for. From "/docs", "docs/" leads to
// "/docs/"; from "/numbers.txt/" the base is already a folder level deeper, so the file is at
// "../numbers.txt". The query string is carried over, and a name is encoded anew: %26 comes back
// as a plain "&", while the space stays %20.
TEST_F(FixtureService, RedirectsToTheCanonicalPathWithARelativeLocation) {
    const struct {
        std::string target;
        std::string location;
    } cases[] = {
        {"/index.html", "./"},
        {"/index.html?lang=zh", "./?lang=zh"},
        {"/app/index.html", "./"},
        {"/docs/index.html", "./"},  // a folder without an index page: its listing
        {"/docs/../index.html", "./"},
        {"/docs", "docs/"},
        {"/docs/sub", "sub/"},
        {"/docs/sub?x=1", "sub/?x=1"},
        {"/docs/.", "./"},
        {"/app/..", "../"},
        {"/numbers.txt/", "../numbers.txt"},
        {"/docs/" + encodedTable + "/", "../" + encodedTable},
        {"/docs/a%20b%26c.txt/", "../a%20b&c.txt"},
    };
    for (const auto& c : cases) {
        // The 301 itself is what comes back here; it is not followed to its target.
        Response res = fetch(c.target);
        EXPECT_EQ(res.result(), http::status::moved_permanently) << c.target;
        EXPECT_EQ(header(res, http::field::location), c.location) << c.target;
        EXPECT_TRUE(res.body().empty()) << c.target;
    }
}

// Odd spellings inside a path are resolved without a redirect: "/docs//sub/./deep.txt" is answered
// at once as "/docs/sub/deep.txt". The absolute-form target, with scheme and host, is served by
// its path alone.
TEST_F(FixtureService, AnswersFilesWithTheirBytesAndType) {
    const struct {
        std::string target;
        // A view carries its length, which the four bytes of "/data/blob" need: they start with a
        // zero, so a plain C string would compare as empty.
        std::string_view body;
        std::string_view type;
    } cases[] = {
        {"/", "<!DOCTYPE html><title>home</title>\n", htmlType},
        {"//", "<!DOCTYPE html><title>home</title>\n", htmlType},
        {"/./", "<!DOCTYPE html><title>home</title>\n", htmlType},
        {"/?x=1", "<!DOCTYPE html><title>home</title>\n", htmlType},
        {"/app/", "<!DOCTYPE html><title>app</title>\n", htmlType},
        {"/app/main.js", "console.log(1);\n", "text/javascript; charset=utf-8"},
        {"/docs/" + encodedTable, "%PDF-1.4 fixture\n", "application/pdf"},
        {"/docs//sub/./deep.txt", "deep\n", textType},
        {"/docs/sub/../../numbers.txt", "0123456789abcdefghij", textType},
        {"/docs/a%20b%26c.txt", "spaces\n", textType},
        {"/data/README", "plain words\n", textType},
        {"/data/blob", std::string_view("\x00\x01\x02\x03", 4), "application/octet-stream"},
        {"/data/page", "<html><body>x</body></html>", htmlType},
        {"/LOGO.PNG", "not really a picture", "image/png"},
        {"/empty.txt", "", textType},
        {"http://127.0.0.1/numbers.txt", "0123456789abcdefghij", textType},
    };
    for (const auto& c : cases) {
        Response res = fetch(c.target);
        EXPECT_EQ(res.result(), http::status::ok) << c.target;
        EXPECT_EQ(res.body(), c.body) << c.target;
        EXPECT_EQ(header(res, http::field::content_type), c.type) << c.target;
        // Range support is announced on full answers too, even for the empty file, where no range
        // can be satisfied.
        EXPECT_EQ(header(res, http::field::accept_ranges), "bytes") << c.target;
    }
}

// Near misses of real entries. "site" is the name of the root and not a path below it,
// "/numbers.txt%00" must not be cut at the zero byte to a name that exists, and a missing folder's
// index.html is not redirected. "/%E0%A4" is well escaped but is not complete UTF-8, and that
// counts as missing, not as malformed.
TEST_F(FixtureService, AnswersMissingEntriesWithThePlain404) {
    for (const char* target : {"/nothing-here", "/site/index.html", "/nowhere/index.html", "/docs/sub/deep.txt/x",
                               "/numbers.txt%00", "/docs/%E8%BD%AC", "/sitemap.txt", "/%E0%A4"}) {
        Response res = fetch(target);
        EXPECT_EQ(res.result(), http::status::not_found) << target;
        EXPECT_EQ(res.body(), notFound) << target;
        EXPECT_EQ(header(res, http::field::content_type), textType) << target;
    }
}

// Each target spells the climb differently: plain, escaped in either case, with an escaped slash,
// with backslashes, or after a real folder. Since ".." stops at the root,
// "/docs/../../outside/secret.txt" becomes "/outside/secret.txt", which the served folder does not
// have.
TEST_F(FixtureService, NoPathReachesAboveTheServedFolder) {
    for (const char* target :
         {"/../outside/secret.txt", "/%2e%2e/outside/secret.txt", "/%2E%2E/%2E%2E/outside/secret.txt",
          "/..%2foutside%2fsecret.txt", "/docs/../../outside/secret.txt", "/docs/%2e%2e/%2e%2e/outside/secret.txt",
          "//../outside/secret.txt", "/./../outside/secret.txt", "/..\\outside\\secret.txt", "/../sitemap.txt",
          "http://127.0.0.1/../outside/secret.txt"}) {
        Response res = fetch(target);
        EXPECT_EQ(res.result(), http::status::not_found) << target;
        // The same body as for a path that is simply missing, so the answer does not tell whether
        // something exists outside.
        EXPECT_EQ(res.body(), notFound) << target;
    }
    // Climbing above the root stays at the root.
    const std::pair<const char*, std::string_view> atRoot[] = {
        {"/../", "<!DOCTYPE html><title>home</title>\n"},
        {"/%2e%2e/", "<!DOCTYPE html><title>home</title>\n"},
        {"/../../numbers.txt", "0123456789abcdefghij"},
        {"/%2e%2e/docs/%2e%2e/numbers.txt", "0123456789abcdefghij"},
    };
    // "/../" keeps its final slash and so gets the home page directly, while "/app/.." in the
    // redirect test lacks the slash and is sent to "../".
    for (auto [target, body] : atRoot) {
        Response res = fetch(target);
        EXPECT_EQ(res.result(), http::status::ok) << target;
        EXPECT_EQ(res.body(), body) << target;
    }
}

// A percent sign must be followed by two hex digits: "%zz" has the wrong ones, "%" at the end has
// none and "%4" has one.
TEST_F(FixtureService, AnswersAMalformedEscapeWith400) {
    for (const char* target : {"/%zz", "/docs/%", "/a%4"}) {
        Response res = fetch(target);
        EXPECT_EQ(res.result(), http::status::bad_request) << target;
        EXPECT_EQ(header(res, http::field::content_type), textType) << target;
    }
}

TEST_F(FixtureService, ListsAFolderWithoutIndexAsLinks) {
    Response res = fetch("/docs/");
    ASSERT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(header(res, http::field::content_type), htmlType);
    const std::string& page = res.body();
    const std::string links[] = {
        R"(<a href="a%20b&c.txt">a b&amp;c.txt</a>)",
        R"(<a href="sub/">sub/</a>)",
        "<a href=\"" + encodedTable + "\">转写表.pdf</a>",
    };
    // Holds the position of the link found before, so the loop checks the order as well as the
    // presence. The links are expected in byte order of their names, which puts the ASCII names
    // ahead of the Chinese one.
    std::size_t previous = 0;
    for (const std::string& link : links) {
        // The whole anchor is searched for, which fixes both encodings of one name: "a b&c.txt" is
        // percent-encoded in the href and HTML-escaped in the text.
        std::size_t at = page.find(link);
        ASSERT_NE(at, std::string::npos) << link << "\n" << page;
        EXPECT_GE(at, previous) << "listed out of order: " << link;
        previous = at;
    }
    EXPECT_EQ(page.find("deep.txt"), std::string::npos) << "only the folder's own entries are listed";
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
}

// All three requests are in one string, so the server has to answer them in order and keep the
// connection open after the first two, the redirect included.
TEST_F(FixtureService, ServesSeveralRequestsOnOneConnection) {
    std::string raw = "GET /numbers.txt HTTP/1.1\r\nHost: x\r\n\r\n"
                      "GET /docs HTTP/1.1\r\nHost: x\r\n\r\n"
                      "GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // Answers are told apart by their Content-Length alone. The empty redirect in the middle needs
    // its "0", or the reader could not tell where the third answer starts.
    std::vector<Response> answers = sendAndRead(server_->port(), raw, 3);
    EXPECT_EQ(answers[0].result(), http::status::ok);
    EXPECT_EQ(answers[0].body(), "0123456789abcdefghij");
    EXPECT_EQ(answers[1].result(), http::status::moved_permanently);
    EXPECT_EQ(answers[2].result(), http::status::not_found);
    // HTTP/1.1 keeps a connection by default, so this holds only if the server repeats the
    // "Connection: close" of the last request.
    EXPECT_FALSE(answers[2].keep_alive());
}

// --- byte ranges --------------------------------------------------------

TEST_F(FixtureService, AnswersOneRangeWith206) {
    // Content-Range names the first and last byte, both inclusive, then the full size: the last 3
    // of 20 bytes are 17-19/20. When only one of two ranges survives, as in "bytes=0-1, 30-40",
    // the answer is a plain 206 and not a multipart one.
    const struct {
        const char* range;
        const char* body;
        const char* contentRange;
    } cases[] = {
        {"bytes=0-4", "01234", "bytes 0-4/20"},
        {"bytes=15-", "fghij", "bytes 15-19/20"},
        {"bytes=-3", "hij", "bytes 17-19/20"},
        {"bytes=10-99", "abcdefghij", "bytes 10-19/20"},
        {"bytes=-50", "0123456789abcdefghij", "bytes 0-19/20"},
        {"bytes=0-1, 30-40", "01", "bytes 0-1/20"},
    };
    for (const auto& c : cases) {
        Response res = fetch("/numbers.txt", {std::string("Range: ") + c.range});
        EXPECT_EQ(res.result(), http::status::partial_content) << c.range;
        EXPECT_EQ(res.body(), c.body) << c.range;
        EXPECT_EQ(header(res, http::field::content_range), c.contentRange) << c.range;
        // The type stays that of the file, which also shows that the body is not multipart.
        EXPECT_EQ(header(res, http::field::content_type), textType) << c.range;
    }
}

// A refusal still tells the size, with "*" in place of the range, so that a client can ask again
// within bounds.
TEST_F(FixtureService, AnswersAnUnsatisfiableRangeWith416) {
    for (const char* range : {"bytes=20-", "bytes=-0", "bytes=5-2", "bytes=abc"}) {
        Response res = fetch("/numbers.txt", {std::string("Range: ") + range});
        EXPECT_EQ(res.result(), http::status::range_not_satisfiable) << range;
        EXPECT_EQ(header(res, http::field::content_range), "bytes */20") << range;
    }
    // An empty file has no byte 0, so even the open range "0-" is refused.
    Response empty = fetch("/empty.txt", {"Range: bytes=0-"});
    EXPECT_EQ(empty.result(), http::status::range_not_satisfiable);
    EXPECT_EQ(header(empty, http::field::content_range), "bytes */0");
}

// Here the Range header is ignored without an error. The last two requests have a range that would
// be satisfiable alone, so it is If-Range that turns them into a full answer.
TEST_F(FixtureService, AnswersTheWholeFileWhenTheRangeDoesNotApply) {
    const std::vector<std::vector<std::string>> requests{
        {"Range: items=0-4"},
        {"Range: bytes=0-19,0-19"},              // asks for more than the file
        {"Range: bytes=0-4", "If-Range: \"x\""},  // no validator can match
        {"Range: bytes=0-4", "If-Range: Tue, 15 Nov 1994 08:12:31 GMT"},
    };
    for (const auto& headers : requests) {
        Response res = fetch("/numbers.txt", headers);
        // The first header names the failing case; it is the Range line in each of these requests.
        EXPECT_EQ(res.result(), http::status::ok) << headers.front();
        EXPECT_EQ(res.body(), "0123456789abcdefghij") << headers.front();
        EXPECT_EQ(res.count(http::field::content_range), 0u);
    }
}

// One part of a multipart answer: its two header values without their names, and the raw bytes.
struct BodyPart {
    std::string contentType;
    std::string contentRange;
    std::string data;
};

// Reads a multipart/byteranges body strictly: any stray byte fails.
std::vector<BodyPart> readByteRangeParts(const std::string& body, const std::string& boundary) {
    std::vector<BodyPart> parts;
    const std::string delimiter = "--" + boundary;
    std::size_t at = 0;
    // Checks that text comes next and steps over it. A mismatch throws, which fails the running
    // test and reports the offset.
    auto expect = [&](std::string_view text) {
        if (body.compare(at, text.size(), text) != 0)
            throw std::runtime_error("expected \"" + std::string(text) + "\" at " + std::to_string(at));
        at += text.size();
    };
    while (true) {
        expect(delimiter);
        // A delimiter followed by "--" closes the body; one followed by a bare line break opens
        // another part. This is tested first because it ends the loop.
        if (body.compare(at, 4, "--\r\n") == 0) {
            at += 4;
            break;
        }
        expect("\r\n");
        BodyPart part;
        // Reads header lines until an empty one. At the top of the loop, at is the start of a
        // line, so a line break found right there is the empty line.
        while (body.compare(at, 2, "\r\n") != 0) {
            std::size_t end = body.find("\r\n", at);
            if (end == std::string::npos) throw std::runtime_error("unterminated part header");
            std::string line = body.substr(at, end - at);
            at = end + 2;
            // 14 and 15 are the lengths of the two prefixes, the space after the colon included.
            if (line.starts_with("Content-Type: ")) part.contentType = line.substr(14);
            else if (line.starts_with("Content-Range: ")) part.contentRange = line.substr(15);
            else throw std::runtime_error("unexpected part header " + line);
        }
        at += 2;
        // "bytes first-last/size" gives the length of the data.
        std::size_t dash = part.contentRange.find('-'), slash = part.contentRange.find('/');
        // The number starts after the 6 characters of "bytes ". For "bytes 5-6/1040" the dash is
        // at 7 and the slash at 9, giving first 5 and last 6, hence 2 bytes of data.
        std::size_t first = std::stoul(part.contentRange.substr(6, dash - 6));
        std::size_t last = std::stoul(part.contentRange.substr(dash + 1, slash - dash - 1));
        // The length comes from the header and not from a search for the next delimiter, so data
        // that holds line breaks is read correctly. If the body is too short, substr cuts the data
        // and the expect below throws.
        part.data = body.substr(at, last - first + 1);
        at += part.data.size();
        expect("\r\n");
        parts.push_back(part);
    }
    // The loop stops right after the closing delimiter, so at must now be the full length.
    if (at != body.size()) throw std::runtime_error("bytes after the closing delimiter");
    return parts;
}

TEST_F(FixtureService, AnswersSeveralRangesAsMultipartByteranges) {
    // The file has 1040 bytes, enough for three parts with their headers to stay smaller than it.
    // The suffix "-2" is turned into 1038-1039.
    Response res = fetch("/data/letters.txt", {"Range: bytes=0-1,5-6,-2"});
    ASSERT_EQ(res.result(), http::status::partial_content);
    const std::string type = header(res, http::field::content_type);
    const std::string prefix = "multipart/byteranges; boundary=";
    ASSERT_TRUE(type.starts_with(prefix)) << type;
    // The boundary is taken from the header and then demanded in the body, so the two have to
    // agree.
    std::vector<BodyPart> parts = readByteRangeParts(res.body(), type.substr(prefix.size()));
    // The loop below indexes three parts, so a wrong count has to stop the test here.
    ASSERT_EQ(parts.size(), 3u);
    const BodyPart expected[] = {
        {std::string(textType), "bytes 0-1/1040", "ab"},
        {std::string(textType), "bytes 5-6/1040", "fg"},
        {std::string(textType), "bytes 1038-1039/1040", "yz"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i].contentType, expected[i].contentType);
        EXPECT_EQ(parts[i].contentRange, expected[i].contentRange);
        EXPECT_EQ(parts[i].data, expected[i].data);
    }
}

TEST_F(FixtureService, SendsTheWholeFileWhenThePartsHeadersWouldOutweighIt) {
    // Few bytes asked for, but each part brings its own headers: the answer
    // is never larger than the file.
    std::string many = "Range: bytes=-1";
    // Makes 21 ranges of one byte each. For letters.txt that is 21 bytes of data out of 1040, but
    // the two headers of a part take 78 bytes with their line ends, so 21 parts need 1638 bytes
    // before any boundary is counted.
    for (int i = 0; i < 20; ++i) many += ",-1";
    for (const std::string& range : {std::string("Range: bytes=0-1,5-6"), many}) {
        Response res = fetch("/numbers.txt", {range});
        EXPECT_EQ(res.result(), http::status::ok) << range;
        EXPECT_EQ(res.body(), "0123456789abcdefghij") << range;
    }
    // The 21 bytes asked for are well below the size of this file, so only the weight of the part
    // headers can lead to the full answer.
    Response res = fetch("/data/letters.txt", {many});
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(res.body(), letters());
}

// --- the embedded tree itself -------------------------------------------

std::string readSourceFile(const std::string& relative) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, so comparing it with a served body that has content fails.
    std::ifstream in(std::string(ZENTOK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class StaticService : public ::testing::Test {
protected:
    // serveStaticFile is passed as the handler itself: it takes only the request, so there is no
    // tree for this suite to create or delete.
    static void SetUpTestSuite() { server_ = new HttpTestServer(&host::serveStaticFile); }
    static void TearDownTestSuite() { delete server_; }
    static Response fetch(std::string_view target, const std::vector<std::string>& headers = {}) {
        Response res = get(server_->port(), target, headers);
        expectWellFormed(res, target);
        return res;
    }
    static inline HttpTestServer* server_ = nullptr;
};

TEST_F(StaticService, ServesThePageAtTheRoot) {
    Response res = fetch("/");
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(header(res, http::field::content_type), htmlType);
    // Compares the served page with the file in the source folder, so an embedded copy that
    // differs from it fails.
    EXPECT_EQ(res.body(), readSourceFile("web/index.html"));
}

// No other site may frame the page: every answer of the file service says
// so, in both the header browsers read now and the older one.
TEST_F(StaticService, ForbidsFramingOnEveryAnswer) {
    // Chosen to pass through different kinds of answer: a page, a redirect, a script, a 404 and a
    // 400.
    for (const char* target : {"/", "/index.html", "/3rd/vue/vue.global.js", "/no-such-file", "/%zz"}) {
        SCOPED_TRACE(target);
        // Calls get directly and so leaves out the checks in fetch; only the two framing headers
        // matter here.
        Response res = get(server_->port(), target);
        EXPECT_EQ(res["Content-Security-Policy"], "frame-ancestors 'none'");
        EXPECT_EQ(header(res, http::field::x_frame_options), "DENY");
    }
}

// Expected locations are relative, as in the fixture suite: "/3rd/vue" is sent to "vue/", which
// resolves to "/3rd/vue/". Asking for index.html leads to the folder even where there is no such
// page.
TEST_F(StaticService, RedirectsTheIndexPageAndFoldersWithoutSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/index.html", "./"},
        {"/references", "references/"},
        {"/3rd", "3rd/"},
        {"/3rd/vue", "vue/"},
        {"/favicon.ico/", "../favicon.ico"},
        {"/3rd/vue/index.html", "./"},  // to the folder's listing
    };
    for (auto [target, location] : cases) {
        Response res = fetch(target);
        EXPECT_EQ(res.result(), http::status::moved_permanently) << target;
        EXPECT_EQ(header(res, http::field::location), location) << target;
    }
}

TEST_F(StaticService, ListsTheFoldersWithoutIndexPage) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"/3rd/", {"element-plus/", "vue/"}},
        {"/3rd/vue/", {"download.txt", "vue.global.js"}},
        {"/3rd/element-plus/", {"download.txt", "index.css", "index.full.js"}},
        {"/references/", {"流程图.jpg", "设计书.pdf", "试论文.pdf", "转写表.pdf"}},
    };
    for (const auto& [target, names] : cases) {
        Response res = fetch(target);
        ASSERT_EQ(res.result(), http::status::ok) << target;
        EXPECT_EQ(header(res, http::field::content_type), htmlType) << target;
        std::size_t links = 0;
        // Counts the opening anchor tags, resuming one character after each match. Together with
        // the search for names below, this proves that the listing holds these entries and no
        // others, not even a link to the parent folder.
        for (std::size_t at = res.body().find("<a "); at != std::string::npos; at = res.body().find("<a ", at + 1))
            ++links;
        EXPECT_EQ(links, names.size()) << target << "\n" << res.body();
        // The name is searched for between ">" and "</a>", so a longer name that merely contains
        // it does not count.
        for (const std::string& name : names)
            EXPECT_NE(res.body().find(">" + name + "</a>"), std::string::npos) << target << " lacks " << name;
    }
}

// The escapes have to be decoded to UTF-8 before the lookup, since the file is stored under its
// Chinese name.
TEST_F(StaticService, ServesAReferenceDocumentByItsPercentEncodedName) {
    Response res = fetch("/references/" + encodedTable);
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(header(res, http::field::content_type), "application/pdf");
    EXPECT_EQ(res.body(), readSourceFile("web/references/转写表.pdf"));
}

TEST_F(StaticService, ServesTheBrowserLibrariesFromNpm) {
    const struct {
        const char* target;
        const char* source;
        const char* type;
    } cases[] = {
        {"/3rd/vue/vue.global.js", "node_modules/vue/dist/vue.global.js", "text/javascript; charset=utf-8"},
        {"/3rd/element-plus/index.full.js", "node_modules/element-plus/dist/index.full.js",
         "text/javascript; charset=utf-8"},
        {"/3rd/element-plus/index.css", "node_modules/element-plus/dist/index.css", "text/css; charset=utf-8"},
    };
    for (const auto& c : cases) {
        Response res = fetch(c.target);
        EXPECT_EQ(res.result(), http::status::ok) << c.target;
        EXPECT_EQ(header(res, http::field::content_type), c.type) << c.target;
        // Compared inside EXPECT_TRUE so that a failure does not print both texts, which are very
        // long.
        EXPECT_TRUE(res.body() == readSourceFile(c.source)) << c.target << " differs from " << c.source;
    }
    // Fixes the exact length of the installed library. The comparison above would still pass if
    // another build were installed and embedded, because both sides would change together; this
    // line would not.
    EXPECT_EQ(fetch("/3rd/vue/vue.global.js").body().size(), 525616u);
}

TEST_F(StaticService, ServesRangesOfALargeFile) {
    const std::string whole = readSourceFile("node_modules/element-plus/dist/index.full.js");
    // The middle range below ends at byte 1999999, so the file has to be longer than that for the
    // range not to be cut. This also stops the test if the source file could not be read.
    ASSERT_GT(whole.size(), 2'000'000u);
    const std::string size = std::to_string(whole.size());

    Response tail = fetch("/3rd/element-plus/index.full.js", {"Range: bytes=-100"});
    EXPECT_EQ(tail.result(), http::status::partial_content);
    EXPECT_EQ(tail.body(), whole.substr(whole.size() - 100));
    EXPECT_EQ(header(tail, http::field::content_range),
              "bytes " + std::to_string(whole.size() - 100) + "-" + std::to_string(whole.size() - 1) + "/" + size);

    Response middle = fetch("/3rd/element-plus/index.full.js", {"Range: bytes=1000000-1999999"});
    EXPECT_EQ(middle.result(), http::status::partial_content);
    // Both ends are inclusive, so 1000000-1999999 is exactly 1000000 bytes.
    EXPECT_TRUE(middle.body() == whole.substr(1000000, 1000000));

    // The size itself is the first offset past the last byte, the smallest start that cannot be
    // satisfied.
    Response beyond = fetch("/3rd/element-plus/index.full.js", {"Range: bytes=" + size + "-"});
    EXPECT_EQ(beyond.result(), http::status::range_not_satisfiable);
    EXPECT_EQ(header(beyond, http::field::content_range), "bytes */" + size);
}

// "static" is not a path that clients can use: the page is at "/", and "/static/index.html" is a
// 404, not a redirect. Climbing does not help, since "/../static/index.html" stops at the root and
// becomes that same path.
TEST_F(StaticService, AnswersPathsOutsideTheTreeWithThePlain404) {
    for (const char* target : {"/static/index.html", "/static/", "/nothing-here", "/../static/index.html",
                               "/%2e%2e/static/script.js"}) {
        Response res = fetch(target);
        EXPECT_EQ(res.result(), http::status::not_found) << target;
        EXPECT_EQ(res.body(), notFound) << target;
        EXPECT_EQ(header(res, http::field::content_type), textType) << target;
    }
}

TEST_F(StaticService, GivesEachKindOfFileItsType) {
    const std::pair<const char*, const char*> cases[] = {
        {"/script.js", "text/javascript; charset=utf-8"},
        {"/style.css", "text/css; charset=utf-8"},
        {"/logo.png", "image/png"},
        {"/favicon.ico", "image/x-icon"},
        {"/wasm_exec.js", "text/javascript; charset=utf-8"},
        {"/3rd/vue/download.txt", "text/plain; charset=utf-8"},
        {"/references/%E6%B5%81%E7%A8%8B%E5%9B%BE.jpg", "image/jpeg"},  // 流程图.jpg
        {"/references/%E8%AF%95%E8%AE%BA%E6%96%87.pdf", "application/pdf"},  // 试论文.pdf
    };
    // Each file is requested by its canonical path, so a 200 is expected and a redirect would
    // fail.
    for (auto [target, type] : cases) {
        Response res = fetch(target);
        EXPECT_EQ(res.result(), http::status::ok) << target;
        EXPECT_EQ(header(res, http::field::content_type), type) << target;
    }
}

}  // namespace
}  // namespace zentok::test
