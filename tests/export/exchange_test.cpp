// The data-exchange rules: every transaction of a client, the link counts
// that decide "Direct", and what a request or a post reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/export/exchange.h"
#include "tests/support/environment.h"
#include "translators/brcapp.h"

namespace {

// Drives a DataExchange directly, with plain integers standing for client connections, so the
// rules are checked in memory. AdviseStart and AdviseStop change the links, the link counts follow
// from them, and Request and Post answer according to those links and the texts posted earlier.
// The fixture counts calls of the notify function, which lets a test tell an accepted change from
// a refused one. Names are checked against the tables of the translators, so the handshakes
// collected here are registered as an environment before the tests run.
std::vector<Handshake> ExportHandshakes() {
  std::vector<Handshake> handshakes = CalculatingHandshakes();
  handshakes.push_back({&OpenBrcappInterface, &kBrcappInterfaceId});
  return handshakes;
}

// Called from a namespace-scope initialiser so that the environment is registered before main
// starts the tests.
const auto* const g_environment = AddLibraryEnvironment("export", ExportHandshakes());

// GoogleTest builds a new fixture for each test, so links, posted texts and the notice count start
// empty every time.
class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exchange.SetNotify([this] { ++notices; });
  }
  DataExchange exchange;
  int notices = 0;
};

TEST(ExchangeNames, ConnectionsAreAcceptedForTheServiceAndItsTwoTopicsOnly) {
  // Both names must match exactly: a capital letter or a trailing blank is enough for a refusal.
  const struct {
    const char* service;
    const char* topic;
    bool accepted;
  } cases[] = {
      {"orvanta", "distribution", true}, {"orvanta", "empirical", true},  {"orvanta", "Distribution", false},
      {"orvanta", "", false},            {"orvanta", "system", false},     {"Orvanta", "distribution", false},
      {"other", "empirical", false},     {"orvanta ", "distribution", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataExchange::Connect(c.service, c.topic), c.accepted) << c.service << "/" << c.topic;
  }
  EXPECT_EQ(DataExchange::TopicFromName("distribution"), kTopicDistribution);
  EXPECT_EQ(DataExchange::TopicFromName("empirical"), kTopicEmpirical);
  EXPECT_EQ(DataExchange::TopicFromName("empirical "), kTopicUnknown);
  EXPECT_EQ(DataExchange::TopicName(kTopicDistribution), "distribution");
  // A number that belongs to no topic gives an empty name.
  EXPECT_EQ(DataExchange::TopicName(3), "");
}

TEST_F(ExchangeTest, AnAdviseStartNeedsTextAKnownTopicAndAnApplicationsName) {
  const struct {
    const char* topic;
    const char* item;
    bool text;
    bool accepted;
  } cases[] = {
      {"distribution", "Orvanta", true, true}, {"distribution", "Simio", true, true},
      {"empirical", "Arena", true, true},      {"distribution", "Orvanta", false, false},
      {"distribution", "orvanta", true, false}, {"distribution", "", true, false},
      {"other", "Arena", true, false},         {"distribution", "Trelmo Products", true, true},
  };
  // A running total, compared after every row, so that a notice sent by a refused start shows up
  // at the row that caused it.
  int expected = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(exchange.AdviseStart(1, c.topic, c.item, c.text), c.accepted) << c.topic << "/" << c.item;
    if (c.accepted) ++expected;
    EXPECT_EQ(notices, expected) << "only an accepted start notifies";
  }
  // Of the four accepted rows, three are on "distribution" (Orvanta, Simio, Trelmo Products) and
  // one on "empirical". The count is per topic, across all items.
  EXPECT_EQ(exchange.LinkCount(kTopicDistribution), 3);
  EXPECT_EQ(exchange.LinkCount(kTopicEmpirical), 1);
}

TEST_F(ExchangeTest, TwoLinksThenOneStopKeepsDirectUntilTheSecondStops) {
  ASSERT_TRUE(exchange.AdviseStart(1, "distribution", "Arena", true));
  ASSERT_TRUE(exchange.AdviseStart(2, "distribution", "Arena", true));
  EXPECT_EQ(exchange.LinkCount(kTopicDistribution), 2);
  EXPECT_TRUE(exchange.AdviseStop(1, "distribution", "Arena", true));
  EXPECT_TRUE(exchange.DistributionLinkActive());
  EXPECT_TRUE(exchange.AdviseStop(2, "distribution", "Arena", true));
  EXPECT_FALSE(exchange.DistributionLinkActive());
  // Two starts and two stops. The first stop notifies too, although the topic stays linked with
  // one link left.
  EXPECT_EQ(notices, 4);
}

TEST_F(ExchangeTest, AStopAtZeroStaysAtZeroAndStillNotifies) {
  // The answer depends on the text flag, topic and item being valid, not on whether a link was
  // there to remove.
  EXPECT_TRUE(exchange.AdviseStop(1, "empirical", "Arena", true));
  EXPECT_EQ(exchange.LinkCount(kTopicEmpirical), 0);
  EXPECT_EQ(notices, 1);
  // A stop of another connection's link removes nothing.
  ASSERT_TRUE(exchange.AdviseStart(1, "empirical", "Arena", true));
  EXPECT_TRUE(exchange.AdviseStop(2, "empirical", "Arena", true));
  EXPECT_EQ(exchange.LinkCount(kTopicEmpirical), 1);
  // Refused stops change nothing and tell nobody.
  notices = 0;
  // One refusal for each check: not text, an unknown application, an unknown topic.
  EXPECT_FALSE(exchange.AdviseStop(1, "empirical", "Arena", false));
  EXPECT_FALSE(exchange.AdviseStop(1, "empirical", "Nobody", true));
  EXPECT_FALSE(exchange.AdviseStop(1, "other", "Arena", true));
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(exchange.LinkCount(kTopicEmpirical), 1);
}

TEST_F(ExchangeTest, RequestsAnswerTheTextPostedForTheirOwnTopicAndItem) {
  // No link on the topic: no data, even after a post.
  exchange.Post("table\r\n", kTopicEmpirical, "Arena");
  EXPECT_FALSE(exchange.Request("empirical", "Arena", true));
  ASSERT_TRUE(exchange.AdviseStart(1, "distribution", "Arena", true));
  // Linked, but nothing posted on this pair yet: no data.
  EXPECT_FALSE(exchange.Request("distribution", "Arena", true));
  exchange.Post("NORM(10, 2)\r\n", kTopicDistribution, "Arena");
  exchange.Post("N(10., 2.)\r\n", kTopicDistribution, "Trelmo");
  EXPECT_EQ(exchange.Request("distribution", "Arena", true), "NORM(10, 2)\r\n");
  // Trelmo has no link of its own; the Arena link is enough, because a request needs a link on the
  // topic and a text posted for the exact pair.
  EXPECT_EQ(exchange.Request("distribution", "Trelmo", true), "N(10., 2.)\r\n");
  // The empirical table is never the answer on "distribution".
  EXPECT_FALSE(exchange.Request("distribution", "Simio", true));
  // This pair is linked and posted, so only the text flag can cause the refusal.
  EXPECT_FALSE(exchange.Request("distribution", "Arena", false));
  EXPECT_FALSE(exchange.Request("distribution", "Nobody", true));
  EXPECT_FALSE(exchange.Request("other", "Arena", true));
  // A later post replaces the pair's text.
  exchange.Post("NORM(11, 2)\r\n", kTopicDistribution, "Arena");
  EXPECT_EQ(exchange.Request("distribution", "Arena", true), "NORM(11, 2)\r\n");
}

TEST_F(ExchangeTest, APostReachesExactlyTheConnectionsLinkedOnItsPair) {
  ASSERT_TRUE(exchange.AdviseStart(1, "distribution", "Arena", true));
  ASSERT_TRUE(exchange.AdviseStart(2, "distribution", "Simio", true));
  ASSERT_TRUE(exchange.AdviseStart(3, "empirical", "Arena", true));
  ASSERT_TRUE(exchange.AdviseStart(4, "distribution", "Arena", true));
  // The repeated start is accepted, yet the post below lists connection 4 once.
  ASSERT_TRUE(exchange.AdviseStart(4, "distribution", "Arena", true));
  EXPECT_EQ(exchange.Post("x", kTopicDistribution, "Arena"), (std::vector<int>{1, 4}));
  EXPECT_EQ(exchange.Post("x", kTopicDistribution, "Simio"), (std::vector<int>{2}));
  EXPECT_EQ(exchange.Post("x", kTopicEmpirical, "Arena"), (std::vector<int>{3}));
  // Topic and item must both match: Arena is linked on "empirical" and Simio on "distribution",
  // but neither link counts here.
  EXPECT_TRUE(exchange.Post("x", kTopicEmpirical, "Simio").empty());
  EXPECT_TRUE(exchange.Post("x", kTopicUnknown, "Arena").empty());
}

TEST_F(ExchangeTest, ALostConnectionDropsItsLinksAndNotifies) {
  ASSERT_TRUE(exchange.AdviseStart(1, "distribution", "Arena", true));
  ASSERT_TRUE(exchange.AdviseStart(1, "empirical", "Arena", true));
  ASSERT_TRUE(exchange.AdviseStart(2, "empirical", "Simio", true));
  notices = 0;
  exchange.Disconnect(1);
  // Connection 1 held two links, on different topics, and their removal gives a single notice.
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(exchange.DistributionLinkActive());
  // What remains is connection 2's Simio link.
  EXPECT_EQ(exchange.LinkCount(kTopicEmpirical), 1);
  EXPECT_TRUE(exchange.Post("x", kTopicDistribution, "Arena").empty());
  // A connection without links goes quietly.
  exchange.Disconnect(7);
  EXPECT_EQ(notices, 1);
}

TEST_F(ExchangeTest, TheNotifyFunctionMayBeRemovedFromInsideItself) {
  // SetNotify replaces the function while it is still running, so the exchange must keep the
  // running one alive until it returns. The counter is raised first, since the captured pointer
  // belongs to the function being replaced.
  exchange.SetNotify([this] {
    ++notices;
    exchange.SetNotify({});
  });
  ASSERT_TRUE(exchange.AdviseStart(1, "distribution", "Arena", true));
  // The start still succeeds with an empty notify function, which must not be called; the count
  // therefore stays at 1.
  ASSERT_TRUE(exchange.AdviseStart(1, "distribution", "Simio", true));
  EXPECT_EQ(notices, 1);
}

}  // namespace
