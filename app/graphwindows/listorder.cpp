/*
 * Sorts list texts with only A-Z folded, whatever the locale, and inserts new ones by binary
 * search, which needs `items` already in this order.
 */
#include "app/graphwindows/listorder.h"

#include <algorithm>

namespace {

unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

bool ListTextBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

// With "Beta" and "gamma" listed, "beta" gets position 1, behind its equal.
std::size_t ListInsertPosition(const std::vector<std::string>& items, const std::string& text) {
  return static_cast<std::size_t>(
      std::upper_bound(items.begin(), items.end(), text, ListTextBefore) - items.begin());
}

std::size_t InsertListText(std::vector<std::string>& items, const std::string& text) {
  const std::size_t at = ListInsertPosition(items, text);
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), text);
  return at;
}
