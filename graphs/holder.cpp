#include "graphs/holder.h"

#include <cstring>

namespace {

// One field whole, byte for byte (texts with what follows their zero).
template <class T>
void Take(T& to, const T& from) {
  std::memcpy(&to, &from, sizeof(T));
}

// The series style fields.
template <class To, class From>
void CopyStyle(To& to, const From& from) {
  Take(to.dataFlag, from.dataFlag);
  Take(to.graphType, from.graphType);
  Take(to.drawStyle, from.drawStyle);
  Take(to.freqType, from.freqType);
  Take(to.color, from.color);
  Take(to.barshadeColor, from.barshadeColor);
  Take(to.barshade, from.barshade);
  Take(to.name, from.name);
  Take(to.fitColor, from.fitColor);
  Take(to.fitDrawStyle, from.fitDrawStyle);
  Take(to.fitName, from.fitName);
}

}  // namespace

GraphHolder::GraphHolder() {
  // Cleared first, so that no byte of a new snapshot is undefined.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  const wingraph settings;
  const datagraph series(-1);
  SetGraphHolder(&settings, &series);
}

void GraphHolder::SetGraphHolder(const wingraph* settings, const datagraph* series) {
  if (settings != nullptr) static_cast<graphSettings&>(*this) = *settings;
  if (series != nullptr) CopyStyle(*this, *series);
}

void GraphHolder::RebuildGraph(wingraph* settings, datagraph* series) const {
  if (settings != nullptr) static_cast<graphSettings&>(*settings) = *this;
  if (series != nullptr) CopyStyle(*series, *this);
}
