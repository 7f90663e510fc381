// The simulated ad network: how fills spread over loads and when answers come.
#include "engine/ads/simulated_network.hpp"
#include "tests/engine/ads_test_world.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace eng::test {
namespace {

using ads::AdNetwork;
using ads::SimulatedNetwork;

// Filling depends only on the rate and the load's index, with no randomness, so tests can predict
// each answer. At 0.25, loads 0, 4 and 8 of ten fill: 2.5 rounded up to 3.
TEST(AdsNetwork, FillsSpreadEvenlyOverTheLoadsFirstLoadFillingFirst) {
    struct Case {
        double fill;
        const char* pattern; // one character a load: 1 filled, 0 not
    };
    // Rates outside 0 to 1 act like the nearer end. The 0.1 case runs for twenty loads so that its
    // second fill, at index 10, is seen.
    const Case cases[] = {
        {1.0, "1111111111"},  {0.0, "0000000000"},  {0.5, "1010101010"},
        {0.25, "1000100010"}, {0.75, "1110111011"}, {0.1, "10000000001000000000"},
        {2.0, "1111"},        {-1.0, "0000"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (std::size_t n = 0; n < std::string(c.pattern).size(); ++n)
            got += ads::loadFills(c.fill, n) ? '1' : '0';
        EXPECT_EQ(got, c.pattern) << "fill " << c.fill;
    }
}

struct NetworkFixture : ::testing::Test {
    TraceLines trace;
    SimulatedNetwork network{trace};
    std::vector<std::string> answers;
    // what is captured by value because the answer runs in a later tick, when the parameter is
    // gone.
    SimulatedNetwork::Answer note(std::string what) {
        return
            [this, what](bool filled) { answers.push_back(what + (filled ? " fill" : " none")); };
    }
};

TEST_F(NetworkFixture, AnAnswerComesAfterTheLatencyCountedFromTheTickThatStartedTheLoad) {
    // The pair is the fill rate, then the latency in seconds. Started at 10.0, the load is due at
    // 12.0: 11.99 is too early and exactly 12.0 is enough.
    network.configure(AdNetwork::Admob, {1.0, 2.0});
    network.request(AdNetwork::Admob, "admob load a", note("a"));
    network.tick(10.0);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"ad admob load a"}));
    network.tick(11.99);
    EXPECT_TRUE(answers.empty());
    network.tick(12.0);
    EXPECT_EQ(answers, (std::vector<std::string>{"a fill"}));
    EXPECT_EQ(network.pendingLoads(), 0u);
}

TEST_F(NetworkFixture, DueAnswersComeEarliestFirstAndEachNetworkCountsItsOwnFills) {
    network.configure(AdNetwork::Admob, {0.5, 3.0});
    network.configure(AdNetwork::Tovana, {0.0, 1.0});
    network.request(AdNetwork::Admob, "admob load 1", note("admob 1"));
    network.request(AdNetwork::Tovana, "tovana load 1", note("tovana 1"));
    network.request(AdNetwork::Admob, "admob load 2", note("admob 2"));
    network.tick(0);
    // At 5 everything is overdue, yet the answers keep the order of their due times: tovana at 1,
    // then both admob loads at 3 in the order asked. A count shared between networks would make
    // admob 2 the third load, and at 0.5 it would fill.
    network.tick(5);
    EXPECT_EQ(answers, (std::vector<std::string>{"tovana 1 none", "admob 1 fill", "admob 2 none"}));
}

TEST_F(NetworkFixture, ALoadAskedForWhileAnsweringStartsAtTheNextTick) {
    network.configure(AdNetwork::Chartboost, {1.0, 0.0});
    network.request(AdNetwork::Chartboost, "cache", [this](bool) {
        answers.push_back("first");
        network.request(AdNetwork::Chartboost, "cache again", note("second"));
    });
    network.tick(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"first"}));
    // The same time again is enough, since a new tick is needed rather than a later clock. With
    // zero latency, a load started within the answering tick could keep that tick busy without
    // end.
    network.tick(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second fill"}));
}

TEST_F(NetworkFixture, LoadsAskedForFromOtherThreadsAreAllStarted) {
    network.configure(AdNetwork::Admob, {1.0, 0.0});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 50; ++i)
                network.request(AdNetwork::Admob, "load", [](bool) {});
        });
    for (int i = 0; i < 20; ++i)
        network.tick(i); // the main thread ticks while the others ask
    // Joining first ensures that every request is in before the last tick, which starts and
    // answers whatever is left: 4 threads times 50 loads make 200.
    for (auto& t : threads)
        t.join();
    network.tick(100);
    EXPECT_EQ(trace.count("ad load"), 200u);
    EXPECT_EQ(network.pendingLoads(), 0u);
}

} // namespace
} // namespace eng::test
