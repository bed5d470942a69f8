// The program's own string table and the ids the program's code names.
#pragma once

#include <string>

#include "platform/strings.h"

// The program's module handle: its string table, read with LoadStringA.
extern const HINSTANCE g_hOrvantaModule;

enum : unsigned {
  IDS_BASIC_STATISTICS_FAILED = 135,
  IDS_INTERVALS_FAILED = 136,
  IDS_HISTOGRAMS_FAILED = 137,
  IDS_MOMENTS_FAILED = 138,
  IDS_MLE_FAILED = 139,
  IDS_GOF_FAILED = 140,
  IDS_RUNS_FAILED = 141,
  IDS_CORRELATION_FAILED = 142,
  IDS_CONSTANT_DATA = 148,
  IDS_STATS_TITLE = 149,            // 149-160: the descriptive statistics' labels
  IDS_UNDETERMINED = 161,
  IDS_TOO_MANY_CLASSES = 162,
  IDS_BINNED_TITLE = 163,           // 163-178: the binned data's labels
  IDS_RUNS_TITLE = 179,             // 179-201: the runs tests' labels
  IDS_STATS_CAPTION = 203,          // ": Descriptive Statistics"
  IDS_BINNED_CAPTION = 204,
  IDS_RUNS_CAPTION = 205,
  IDS_MOMENTS_CAPTION = 248,
  IDS_MOMENTS_TITLE = 249,          // 249-251 title, fixed mark, "="
  IDS_MOMENTS_NOT_CALCULATED = 252,
  IDS_MLE_TITLE = 253,              // 253-255 title, fixed mark, "="
  IDS_MLE_WINDOW_CAPTION = 256,
  IDS_PRINT_STYLE_CAPTION = 206,
  IDS_MAKER_KEY = 207,              // "brindlecot software"
  IDS_PRINTSET_SECTION = 208,
  IDS_MISSING_MARKER = 223,         // "__42__"
  IDS_PRINT_DEFAULT_FACE = 224,
  IDS_SAVE_DEFAULT = 219,
  IDS_FONT_SCALABLE = 226,         // 226-228: the notes on a face's type
  IDS_FONT_DEVICE = 227,
  IDS_FONT_SCREEN = 228,
  IDS_PRINT_DEFAULT_STYLE = 229,    // 229-232: Regular, Italic, Bold, Bold Italic
  IDS_FONT_SIZES = 233,
  IDS_FITSET_SECTION = 235,
  IDS_LOWER_BOUND_EXCEEDED = 246,
  IDS_SAVE_AND_APPLY = 247,
  IDS_GRAPHSET_SECTION = 259,
  IDS_APP_SECTION = 424,            // "orvanta"
  IDS_DEFAULT_DIRECTORY_KEY = 425,  // "DefaultDirectory"
  IDS_DIRECTORY_NOT_WRITABLE = 426,
  IDS_CHOOSE_NEW_DIRECTORY = 427,
  IDS_INTERFACES_MISSING = 428,
  IDS_DIRECTORY_NOT_ACCEPTABLE = 431,
  IDS_RANKWISE_FAILED = 432,
  IDS_MLE_CAPTION = 438,
  IDS_GOF_CAPTION = 439,
  IDS_REGISTRY_UNUSABLE = 446,
  IDS_NO_DEFAULT_FONTS = 448,
  IDS_VERSION_LINE = 450,           // "Version " and the program's version
  IDS_NOT_ESTIMATED = 451,          // a fit that was never run
  IDS_CLIPBOARD_FAILED = 452,       // Copy could not reach the clipboard
  IDS_GRAPHICS_STYLE_CAPTION = 32801,
};

// The text of `id` in the program's table (empty when there is none).
std::string ProgramString(unsigned id);
