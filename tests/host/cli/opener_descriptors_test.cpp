// The browser the program starts may live for hours: the opener, and so the
// browser, gets standard input, output and error and nothing else, none of
// the server's sockets in particular.
#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/eventually.h"

namespace {

using namespace zentok::test;

TEST(BrowserLaunch, TheOpenerGetsOnlyTheStandardDescriptors) {
    const std::string report = makeTemporaryDirectory() + "/descriptors";
    const char* path = std::getenv("PATH");
    ChildProcess zentok(ZENTOK_EXECUTABLE, {},
                        {{"PATH", std::string(ZENTOK_DESCRIPTOR_OPENER_DIR) + ":" + (path ? path : "/usr/bin:/bin")},
                         {"ZENTOK_OPENER_REPORT", report}});
    ASSERT_TRUE(eventually([&] { return !readFile(report).empty(); })) << zentok.standardError();
    EXPECT_EQ(readFile(report), "0\n1\n2\n");
}

}  // namespace
