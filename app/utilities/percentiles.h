// The Distribution Percentiles dialog without a display: one distribution
// of the dialog's own, its parameters as the user edits them, and the
// points at the cumulative probabilities 0.25, 0.5, 0.75 and one of the
// user's choice. The dialog reports its fields' events; a field's value is
// applied when the field is left after a change and its text passes the
// check of its kind.
#pragma once

#include <array>
#include <string>

#include "app/kit/parameterfields.h"

// The kind of the free probability's field: from 0 to 1, both included.
inline constexpr int kFreeProbability = 5;

// Whether `text` is an acceptable value of a field of kind `type` (a
// ParameterType or kFreeProbability). The text is read from its start as
// the utility dialogs read numbers (app/utilities/leadingnumber.h); a real
// must not overflow, an integer must fit 32 bits; kind 1 and 3 need a value
// above 0, kind 4 one strictly between 0 and 1, kFreeProbability one from
// 0 to 1; a missing parameter accepts nothing.
bool PercentileFieldValid(const std::string& text, int type);

// A point as the dialog shows it: 3 significant digits, "-infinity" and
// "infinity" for the open ends of a support (the largest doubles).
std::string PointText(double x);

class PercentileTable {
 public:
  // The fields: parameters 1-4 are fields 0-3, the free probability 4.
  static constexpr int kProbabilityField = 4;
  static constexpr double kOpeningProbability = 0.125;

  // Sets up family `index` with its sample parameters and recomputes. False
  // (no distribution, no results) when the index is outside the catalogue
  // or the distribution cannot be made.
  bool Choose(int index);

  int Index() const { return m_index; }
  // The ParameterType of parameter k (0-3); 6 for none.
  int ParameterType(int k) const { return m_types[k]; }
  bool HasDistribution() const { return m_distribution != nullptr; }
  double Probability() const { return m_probability; }
  // The probability field's text: 3 significant digits.
  std::string ProbabilityText() const;

  // The user changed the text of `field`.
  void Changed(int field);
  // `field` got the focus.
  void Entered(int field);
  // `field` lost the focus holding `text`: applies the value when the field
  // was changed, the text is acceptable and no other field holds a refused
  // text; a refused text marks the field. True when a value was applied.
  bool Left(int field, const std::string& text);
  // The field whose text was refused when it was left last; -1 none.
  int InvalidField() const { return m_invalid; }

  // The points at 0.25, 0.5, 0.75 and the free probability, as shown
  // (empty without a distribution): the point, or the distribution's
  // failure text where it could not find it, or "no distribution with these
  // parameters" where it refused them.
  const std::array<std::string, 4>& Results() const { return m_results; }
  // The same points as numbers (0 without a distribution and where the
  // result is a text).
  const std::array<double, 4>& Points() const { return m_points; }
  // Whether result i (0-3) is a point.
  bool IsPoint(int i) const { return m_isPoint[static_cast<std::size_t>(i)]; }

 private:
  void Recompute();

  OwnedDistribution m_distribution;
  int m_index = -1;
  std::array<int, 4> m_types{6, 6, 6, 6};
  bool m_dirty = false;
  bool m_ready = false;
  int m_invalid = -1;
  double m_probability = kOpeningProbability;
  std::array<std::string, 4> m_results;
  std::array<double, 4> m_points{};
  std::array<bool, 4> m_isPoint{};
};
