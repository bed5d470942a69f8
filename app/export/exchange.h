// The data-exchange server's rules, without sockets: which connections a
// client may make, the advise links of each connection, the texts posted
// for each topic and item, and the answers to requests. The socket side
// (app/export/ui/ddeserver.h) calls it for every transaction it receives.
//
// Service "orvanta"; topics "distribution" (the text of one fitted
// distribution) and "empirical" (the value and probability table); items
// are the display names of the simulation applications; text only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum DdeTopic : int {
  kTopicUnknown = -1,
  kTopicDistribution = 1,
  kTopicEmpirical = 2,
};

class DataExchange {
 public:
  static constexpr const char* kService = "orvanta";

  // 1 for "distribution", 2 for "empirical", -1 for any other name (exact).
  static int TopicFromName(const std::string& name);
  // The name of topic 1 or 2; the empty text for any other number.
  static std::string TopicName(int topic);
  // Whether `item` names a simulation application.
  static bool ItemKnown(const std::string& item);

  // A client connecting to `service` on `topic`: accepted for the service
  // "orvanta" and the topics "distribution" and "empirical".
  static bool Connect(const std::string& service, const std::string& topic);

  // An advise link that connection `connection` starts: accepted for text,
  // a known topic and an application's name, and then counted and notified.
  bool AdviseStart(int connection, const std::string& topic, const std::string& item, bool text);
  // The end of one of the connection's links: answered true for text, a
  // known topic and item, whether or not such a link was counted (the count
  // never falls below 0); the notify function runs in both cases.
  bool AdviseStop(int connection, const std::string& topic, const std::string& item, bool text);
  // A request (or the data of an advise): the text posted last for this
  // topic and item, while the topic has at least one link; nothing for
  // another format, an unknown topic or item, a topic without links, or a
  // pair for which nothing was posted.
  std::optional<std::string> Request(const std::string& topic, const std::string& item, bool text) const;
  // A connection that ended: its links go, and the notify function runs
  // when it held any.
  void Disconnect(int connection);

  // Stores `text` for the topic number and item and answers the connections
  // linked on that pair, each once, to which it is to be sent.
  std::vector<int> Post(const std::string& text, int topic, const std::string& item);

  // The number of links on topic 1 or 2, over every connection.
  int LinkCount(int topic) const;
  bool DistributionLinkActive() const { return LinkCount(kTopicDistribution) > 0; }
  bool EmpiricalLinkActive() const { return LinkCount(kTopicEmpirical) > 0; }

  // The function told of every start or end of a link (the open export
  // dialog); an empty function for none.
  void SetNotify(std::function<void()> notify) { m_notify = std::move(notify); }

 private:
  struct Link {
    int connection;
    int topic;
    std::string item;
  };
  void Notify() const;

  std::vector<Link> m_links;
  std::map<std::pair<int, std::string>, std::string> m_texts;
  std::function<void()> m_notify;
};
