// Many clients at once against the real server: every answer must be the
// very bytes a lone client gets for the same word, and the server must give
// back the memory the load took.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "support/peer.h"
#include "support/zentok_process.h"

namespace zentok::test {
namespace {

constexpr int kClients = 64;
// Under a sanitizer every request costs many times more; a quarter of them
// still has all the clients at once on the server, which is what the
// sanitizers need to see.
constexpr int kRequestsPerClient = ZENTOK_SANITIZED ? 250 : 1000;
constexpr int kRequestsPerConnection = 100;  // clients also come and go
constexpr long kResidentGrowthLimitKiB = 4 * 1024;  // a few MiB

// Real names in many spellings, Greek script, words the screening refuses,
// special inputs, the empty word and bytes that are not UTF-8.
std::vector<std::string> variedWords() {
    std::set<std::string> words{"", "罗念生", "《古典学季刊》", "认识你自己", "Ῥέα", "Ὅμηρος", "Ἀριστοτέλης",
                                "Wilhelm", "Marcus Tullius", "Ciçero", "ϛ", "а", "abc3", "marcus-tullius", "汉字",
                                "\xff\xfe", "a\xc3(b", "<script>&", "line\nbreak", "\u2028", "ΑΘΗΝΑΙ"};
    std::ifstream names(ZENTOK_NAMES_FILE);
    for (std::string name; std::getline(names, name);) {
        std::string upper = name, lower = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        words.insert({name, upper, lower, name + "us", name + "a", name + name, name + "3", name + " "});
    }
    return {words.begin(), words.end()};
}

TEST(Load, EveryConcurrentAnswerMatchesTheLoneClientsAndMemoryIsGivenBack) {
    ZentokProcess server = ZentokProcess::serve();
    const int idleThreads = server.idleThreadCount();
    const std::vector<std::string> words = variedWords();

    // The single-threaded run: one client, one word after another.
    std::vector<std::string> expected;
    {
        Peer alone(server.port());
        for (const std::string& word : words) {
            alone.send(translateRequest(server.port(), word));
            Response r = alone.readResponse();
            ASSERT_EQ(r.result_int(), 200) << word;
            expected.push_back(r.body());
        }
    }
    ASSERT_TRUE(server.settlesTo(idleThreads));
    const long residentBefore = server.residentKiB();

    std::atomic<int> mismatches{0}, failures{0};
    std::mutex firstFaultLock;
    std::string firstFault;
    auto note = [&](std::string fault) {
        std::lock_guard guard(firstFaultLock);
        if (firstFault.empty()) firstFault = std::move(fault);
    };
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            try {
                std::optional<Peer> peer;
                for (int i = 0; i < kRequestsPerClient; ++i) {
                    if (i % kRequestsPerConnection == 0) peer.emplace(server.port());
                    // Each client walks the words in an order of its own.
                    const std::size_t w = (static_cast<std::size_t>(c) * 7919 + static_cast<std::size_t>(i) * 613) % words.size();
                    peer->send(translateRequest(server.port(), words[w]));
                    Response r = peer->readResponse();
                    if (r.result_int() != 200 || r.body() != expected[w]) {
                        ++mismatches;
                        note("word \"" + words[w] + "\": " + std::to_string(r.result_int()) + " " + r.body());
                    }
                }
            } catch (const std::exception& e) {
                ++failures;
                note(std::string("client ") + std::to_string(c) + ": " + e.what());
            }
        });
    }
    for (auto& t : clients) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(failures, 0) << firstFault;
    EXPECT_EQ(mismatches, 0) << firstFault;

    EXPECT_TRUE(server.settlesTo(idleThreads)) << "connection threads outlive their clients";
    const long residentAfter = server.residentKiB();

    const int requests = kClients * kRequestsPerClient;
    std::printf("load: %zu distinct words, %d clients x %d requests = %d requests in %.1f s (%.0f/s); "
                "server RSS %ld KiB before, %ld KiB after (%+ld KiB)\n",
                words.size(), kClients, kRequestsPerClient, requests, seconds, requests / seconds, residentBefore,
                residentAfter, residentAfter - residentBefore);
    RecordProperty("requests", requests);
    RecordProperty("rss_before_kib", std::to_string(residentBefore));
    RecordProperty("rss_after_kib", std::to_string(residentAfter));
#if !ZENTOK_SANITIZED
    // Sanitizers keep freed memory in quarantine and shadow maps, so only a
    // plain build says anything about the server's own memory.
    EXPECT_LE(residentAfter - residentBefore, kResidentGrowthLimitKiB);
#endif
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace zentok::test
