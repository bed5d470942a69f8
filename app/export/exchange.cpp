/*
 * Keeps two separate stores: the list of advise links and the last text posted for each topic and
 * item. AdviseStart, AdviseStop and Disconnect change the links and then call the notify function,
 * while Post writes a text and names the connections to send it to. Request reads both, since a
 * stored text is given out only while its topic is linked. Ending a link leaves the texts in
 * place.
 */
#include "app/export/exchange.h"

#include <algorithm>

#include "translators/brcapp.h"

int DataExchange::TopicFromName(const std::string& name) {
  if (name == "distribution") return kTopicDistribution;
  if (name == "empirical") return kTopicEmpirical;
  return kTopicUnknown;
}

std::string DataExchange::TopicName(int topic) {
  switch (topic) {
    case kTopicDistribution: return "distribution";
    case kTopicEmpirical: return "empirical";
    default: return "";
  }
}

bool DataExchange::ItemKnown(const std::string& item) { return ApplicationIndex(item.c_str()) >= 0; }

bool DataExchange::Connect(const std::string& service, const std::string& topic) {
  return service == kService && TopicFromName(topic) != kTopicUnknown;
}

bool DataExchange::AdviseStart(int connection, const std::string& topic, const std::string& item,
                               bool text) {
  const int number = TopicFromName(topic);
  if (!text || number == kTopicUnknown || !ItemKnown(item)) return false;
  // The same link may be held twice; each entry counts, and each needs its own AdviseStop.
  m_links.push_back({connection, number, item});
  Notify();
  return true;
}

bool DataExchange::AdviseStop(int connection, const std::string& topic, const std::string& item,
                              bool text) {
  const int number = TopicFromName(topic);
  if (!text || number == kTopicUnknown || !ItemKnown(item)) return false;
  const auto link = std::find_if(m_links.begin(), m_links.end(), [&](const Link& l) {
    return l.connection == connection && l.topic == number && l.item == item;
  });
  if (link != m_links.end()) m_links.erase(link);
  // Runs after the list has changed, so a function that asks LinkCount sees the new number.
  Notify();
  return true;
}

std::optional<std::string> DataExchange::Request(const std::string& topic, const std::string& item,
                                                 bool text) const {
  const int number = TopicFromName(topic);
  // A link of any connection on any item opens the whole topic, so the requester needs none of its
  // own.
  if (!text || number == kTopicUnknown || LinkCount(number) == 0 || !ItemKnown(item)) return std::nullopt;
  const auto stored = m_texts.find({number, item});
  if (stored == m_texts.end()) return std::nullopt;
  return stored->second;
}

void DataExchange::Disconnect(int connection) {
  const auto gone = std::remove_if(m_links.begin(), m_links.end(),
                                   [connection](const Link& l) { return l.connection == connection; });
  if (gone == m_links.end()) return;
  m_links.erase(gone, m_links.end());
  Notify();
}

std::vector<int> DataExchange::Post(const std::string& text, int topic, const std::string& item) {
  // Stored even when nobody is linked, replacing the earlier text, so a client that links later
  // can still request it.
  m_texts[{topic, item}] = text;
  std::vector<int> linked;
  for (const Link& l : m_links) {
    // A connection holding the same link twice is listed once and so gets the text once.
    if (l.topic == topic && l.item == item &&
        std::find(linked.begin(), linked.end(), l.connection) == linked.end()) {
      linked.push_back(l.connection);
    }
  }
  return linked;
}

int DataExchange::LinkCount(int topic) const {
  return static_cast<int>(
      std::count_if(m_links.begin(), m_links.end(), [topic](const Link& l) { return l.topic == topic; }));
}

void DataExchange::Notify() const {
  // A copy: the function may replace itself.
  const std::function<void()> notify = m_notify;
  if (notify) notify();
}
