// The members the sweep visits: the catalogue's sample parameters of every
// family and one or two members far from them (skewed, heavy-tailed, with a
// density pole at an end of the support, or large counts).
#pragma once

#include <string>
#include <vector>

// Which of the mean and the variance exist for a member.
enum class Moments { kNone, kMeanOnly, kMeanAndVariance };

struct Member {
  const char* label;  // the test name: letters, digits and underscores
  int index;          // the catalogue index
  std::vector<double> params;
  Moments moments;
};

// Every member of the sweep, at least two per family; the first member of
// each family holds the catalogue's sample values (a test confirms it).
const std::vector<Member>& Members();

std::string MemberName(const Member& m);
