/*
 * Gives graph window settings and data series their defaults, and defines how series are copied
 * and compared. The two constructors that start afresh delegate to an Init method, which can be
 * called again later to reset the object. Copying a series goes through its assignment operator,
 * so a new field has to be added there, in the comparison and in the defaults.
 */
#include "graphs/records.h"

#include <cstring>

namespace {

void SetFont(LOGFONT& font, int height) {
  std::memset(&font, 0, sizeof font);
  font.lfHeight = height;
  std::strcpy(font.lfFaceName, "Arial");
}

void SetText(char* field, std::size_t size, const char* text) {
  // At most size - 1 bytes are copied into the cleared field, so its last byte stays zero and a
  // longer text is cut.
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// Comparison ends at the first zero, so bytes behind a terminator do not make equal texts differ.
bool SameText(const char* a, const char* b, std::size_t size) {
  return std::strncmp(a, b, size) == 0;
}

}  // namespace

wingraph::wingraph() { InitWingraph(); }

// Clearing by bytes relies on the record having no virtual functions and no members that own
// memory. It also leaves the three titles as empty texts.
void wingraph::InitWingraph() {
  // Cleared whole first, so that no byte of a new record is undefined.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  xMin = 0.0;
  yMin = 0.0;
  xMax = 1.0;
  yMax = 1.0;
  xAxisDefault = true;
  yAxisDefault = true;
  xScaleMin = 0.0;
  yScaleMin = 0.0;
  xScaleMax = 1.0;
  yScaleMax = 1.0;
  frame = 1;
  grid = 3;
  ticks = 0;
  centerLine = true;
  gridOverlay = false;
  ticksOverlay = true;
  bandLimit = 0.0;
  legend = false;
  scaleFactor = true;
  xAxisNumbers = true;
  yAxisNumbers = true;
  yAxisTitleFormat = 1;
  SetFont(mainFont, 18);
  SetFont(axisFont, 14);
  SetFont(numFont, 14);
  SetText(mainStyle, sizeof mainStyle, "Regular");
  SetText(axisStyle, sizeof axisStyle, "Regular");
  SetText(numStyle, sizeof numStyle, "Regular");
  textColor = 0x00000000;
  backgroundColor = 0x00FFFFFF;
  frameColor = 0x00000000;
  gridColor = 0x00000000;
  ticksColor = 0x00C0C0C0;
}

datagraph::datagraph(int seriesId) : id(seriesId) { InitDatagraph(); }

// The link is set here because the assignment skips it and would leave it undefined.
datagraph::datagraph(const datagraph& other) : id(other.id), next(nullptr) { *this = other; }

datagraph::~datagraph() = default;

datagraph& datagraph::operator=(const datagraph& other) {
  if (this == &other) return *this;
  dataFlag = other.dataFlag;
  graphType = other.graphType;
  drawStyle = other.drawStyle;
  freqType = other.freqType;
  color = other.color;
  barshadeColor = other.barshadeColor;
  barshade = other.barshade;
  count = other.count;
  x = other.x;
  y = other.y;
  std::memcpy(name, other.name, sizeof name);
  id = other.id;
  fitColor = other.fitColor;
  fitDrawStyle = other.fitDrawStyle;
  std::memcpy(fitName, other.fitName, sizeof fitName);
  return *this;
}

bool datagraph::operator==(const datagraph& other) const {
  return dataFlag == other.dataFlag && graphType == other.graphType &&
         drawStyle == other.drawStyle && freqType == other.freqType && color == other.color &&
         barshadeColor == other.barshadeColor && barshade == other.barshade &&
         count == other.count && x == other.x && y == other.y &&
         SameText(name, other.name, sizeof name) && id == other.id &&
         fitColor == other.fitColor && fitDrawStyle == other.fitDrawStyle &&
         SameText(fitName, other.fitName, sizeof fitName);
}

// Clears the link too: on a series inside a list, this cuts off the ones after it.
void datagraph::InitDatagraph() {
  dataFlag = 1;
  graphType = 0;
  drawStyle = 3;
  freqType = 1;
  color = 0x00000007;
  barshadeColor = 0x00000000;
  barshade = true;
  count = 1;
  x = nullptr;
  y = nullptr;
  std::memset(name, 0, sizeof name);
  fitColor = 0x00070000;
  fitDrawStyle = 1;
  std::memset(fitName, 0, sizeof fitName);
  next = nullptr;
}
