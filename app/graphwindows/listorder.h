// The order of the graph windows' distribution lists (available and shown):
// texts sorted without regard to case, a new text placed after the texts
// that compare equal to it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// True when `a` comes before `b`: byte by byte with the letters A-Z taken
// as a-z, a text before every longer text that starts with it.
bool ListTextBefore(const std::string& a, const std::string& b);

// Where `text` goes in the sorted `items`: after every item that does not
// come after it.
std::size_t ListInsertPosition(const std::vector<std::string>& items, const std::string& text);

// Inserts `text` at its place in the sorted `items`; returns the position.
std::size_t InsertListText(std::vector<std::string>& items, const std::string& text);
