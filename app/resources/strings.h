// The program's own string table and the ids the program's code names.
#pragma once

#include <span>
#include <string>

#include "platform/strings.h"

// The program's module handle: its string table, read with LoadStringA.
extern const HINSTANCE g_hOrvantaModule;

enum : unsigned {
  IDS_INTERVALS_TIP = 133,
  IDS_POINTS_TIP = 134,
  IDS_BASIC_STATISTICS_FAILED = 135,
  IDS_INTERVALS_FAILED = 136,
  IDS_HISTOGRAMS_FAILED = 137,
  IDS_MOMENTS_FAILED = 138,
  IDS_MLE_FAILED = 139,
  IDS_GOF_FAILED = 140,
  IDS_RUNS_FAILED = 141,
  IDS_CORRELATION_FAILED = 142,
  IDS_GENERATE_FAILED = 143,
  IDS_REPOPULATE_FAILED = 144,
  IDS_FILTER_FAILED = 145,
  IDS_OPERATE_FAILED = 146,
  IDS_TRANSFORM_FAILED = 147,
  IDS_CONSTANT_DATA = 148,
  IDS_STATS_TITLE = 149,            // 149-160: the descriptive statistics' labels
  IDS_UNDETERMINED = 161,
  IDS_TOO_MANY_CLASSES = 162,
  IDS_BINNED_TITLE = 163,           // 163-178: the binned data's labels
  IDS_RUNS_TITLE = 179,             // 179-201: the runs tests' labels
  IDS_MOMENTS_TITLE = 249,          // 249-251 title, fixed mark, "="
  IDS_MOMENTS_NOT_CALCULATED = 252,
  IDS_MLE_TITLE = 253,              // 253-255 title, fixed mark, "="
  IDS_PRINT_STYLE_CAPTION = 206,
  IDS_MAKER_KEY = 207,              // "brindlecot software"
  IDS_PRINTSET_SECTION = 208,
  IDS_MISSING_MARKER = 223,         // "__42__"
  IDS_INPUT_DATA = 222,             // "input data", the printout's title line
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
  IDS_VIEWER_CAPTION = 354,              // "Distribution Viewer"
  IDS_VIEWER_HYPERGEOMETRIC_NOTE = 364,  // the note under the Hypergeometric's bars
  // The goodness-of-fit window's texts.
  IDS_GOF_TITLE = 366,
  IDS_GOF_CHI_HEADING = 367,
  IDS_GOF_KS_HEADING = 368,
  IDS_GOF_AD_HEADING = 369,
  IDS_GOF_PVALUE = 370,
  IDS_GOF_INTERVAL_TYPE = 371,
  IDS_GOF_EQUAL_LENGTH = 372,
  IDS_GOF_EQUAL_PROBABLE = 373,
  IDS_GOF_NO_TEST = 374,
  IDS_GOF_ALPHA = 375,
  IDS_GOF_TOTAL_CLASSES = 376,
  IDS_GOF_AD_HEADING2 = 378,
  IDS_GOF_KS_HEADING2 = 379,
  IDS_GOF_DATA_POINTS = 380,
  IDS_GOF_ESTIMATES = 381,
  IDS_GOF_ACCURACY = 382,
  IDS_GOF_SIGNIFICANCE = 383,
  IDS_GOF_MOMENT_ESTIMATES = 384,
  IDS_GOF_MLE_ESTIMATES = 385,
  IDS_GOF_NET_BINS = 386,
  IDS_GOF_DEGREES = 387,
  IDS_GOF_RESULT = 388,
  IDS_GOF_REJECT = 389,
  IDS_GOF_DO_NOT_REJECT = 390,
  IDS_GOF_DISTRIBUTION = 392,
  IDS_GOF_SUMMARY = 393,
  IDS_GOF_DETAIL = 394,
  IDS_GOF_NOT_AVAILABLE = 395,
  IDS_GOF_CHI_STAT = 396,
  IDS_GOF_KS_STAT = 397,
  IDS_GOF_AD_STAT = 398,
  IDS_GOF_USE_PVALUE = 399,
  IDS_GOF_NO_FIT = 403,
  // The ranking window's texts.
  IDS_RANK_TITLE = 402,
  IDS_RANK_DISTRIBUTION = 405,
  IDS_RANK_RANK = 406,
  IDS_RANK_ACCEPTANCE = 407,
  IDS_RANK_DO_NOT_REJECT = 408,
  IDS_RANK_REJECT = 409,
  IDS_RANK_NO_FIT = 410,
  IDS_RANK_BAD_TEST = 411,
  // The Replications dialog's caption and messages.
  IDS_REPLICATIONS_CAPTION = 412,
  IDS_MINIMUM_NOT_BELOW_MAXIMUM = 413,
  IDS_SIGMA_NOT_POSITIVE = 414,
  IDS_REPLICATIONS_TOO_LARGE = 415,
  IDS_APP_SECTION = 424,            // "orvanta"
  IDS_DEFAULT_DIRECTORY_KEY = 425,  // "DefaultDirectory"
  IDS_DIRECTORY_NOT_WRITABLE = 426,
  IDS_CHOOSE_NEW_DIRECTORY = 427,
  IDS_INCOMPATIBLE_FILE = 423,      // "incompatible file format"
  IDS_INTERFACES_MISSING = 428,
  IDS_GOF_TESTS_FAILED = 429,       // the ranking window's goodness-of-fit failure
  IDS_GENERATE_WARNING = 430,
  IDS_DIRECTORY_NOT_ACCEPTABLE = 431,
  IDS_RANKWISE_FAILED = 432,
  IDS_BOUND_ABOVE_LIMIT = 433,      // "Please enter a number equal to or less than "
  IDS_MLE_CAPTION = 438,
  IDS_GOF_CAPTION = 439,
  IDS_QUESTION_MARK = 443,          // "?"
  IDS_SAVE_CHANGES_TO = 444,        // "Save Changes to "
  IDS_CLOSE_CAPTION = 445,          // "Close "
  IDS_GENERATOR_DEFAULT = 441,      // "PMM LCG (Default)"
  IDS_GENERATOR_SHUFFLED = 442,     // "Mixed PMM LCG Shuffled"
  IDS_REGISTRY_UNUSABLE = 446,
  IDS_NO_DEFAULT_FONTS = 448,
  IDS_VERSION_LINE = 450,           // "Version " and the program's version
  IDS_NOT_ESTIMATED = 451,          // a fit that was never run
  IDS_CLIPBOARD_FAILED = 452,       // Copy could not reach the clipboard
  IDS_ENTER_A_NUMBER = 453,         // an edit that must hold a real number does not
  IDS_NO_PRINTER = 458,             // printing without the dialog, and no default printer
  IDS_PRINT_FAILED = 459,           // the print system refused a job
  IDS_RUNNING_UNREACHABLE = 466,    // a later start found the running program not answering
  IDS_UNEXPECTED_ERROR = 467,       // an error no command handled: the program ends
  IDS_PRINTER_UNREACHABLE = 468,    // the default printer does not exist, cannot be reached or is stopped
  IDS_MINUS_INFINITY = 470,         // an open lower end of a support
  IDS_INFINITY = 471,               // an open upper end
  IDS_READING_CAPTION = 476,        // the progress of reading a data file
  IDS_VALUES_READ = 477,            // " values read", after their count
  IDS_DESCRIBING_CAPTION = 478,     // the progress of the descriptive statistics
  IDS_SORTING_CAPTION = 479,        // the progress of Input/Operate's sorts
  // The distribution viewer's checks of typed moments.
  IDS_VIEWER_MEAN_BETWEEN_BOUNDS = 480,
  IDS_VIEWER_MEAN_ABOVE_BOUND = 481,
  IDS_VIEWER_BINOMIAL_MOMENTS = 482,
  IDS_VIEWER_NEGATIVE_BINOMIAL_MOMENTS = 483,
  IDS_VIEWER_DISCRETE_UNIFORM_MEAN = 484,
  IDS_VIEWER_NO_UNIQUE_DISTRIBUTION = 485,
  IDS_NO_SUCH_DISTRIBUTION = 486,   // parameters the distribution refuses

  // The graph windows' texts.
  IDS_FILE_ERROR = 325,             // "File Error" (a BMP not saved)
  IDS_CORRELATION_AXIS = 334,       // "correlation", the x-axis title's start
  IDS_INPUT_VALUES = 338,           // "Input Values"
  IDS_NO_FIT = 341,                 // " [no fit]"
  IDS_GRAPH_CLIPBOARD_FAILED = 490, // a graph's Copy could not reach the clipboard
  IDS_REPLACE_EXISTING = 495,       // a save dialog's file exists: " already exists. ..."
  IDS_SETTING_OUT_OF_RANGE = 530,   // a stored setting replaced by its default: %1 key, %2 value, %3 default
  IDS_PROJECT_SETTING_OUT_OF_RANGE = 531,  // the same for a value of a project file
  IDS_NO_NUMBERS_IN_FILE = 532,     // a data file of some length without a number
  IDS_ERROR_LOG_UNWRITABLE = 533,   // the error log can be written nowhere
  IDS_DDE_SERVER_FAILED = 545,      // the data-exchange service could not be set up
  IDS_FILE_CHANGED_SINCE = 546,     // a project file changed since it was read or saved
  IDS_PROBABILITY = 337,            // the P-P plot's x-axis title
  IDS_FIT_SETUP_CAPTION = 32800,    // "Setup Calculations"
  IDS_GRAPHICS_STYLE_CAPTION = 32801,
};

// The text of `id` in the program's table (empty when there is none).
std::string ProgramString(unsigned id);

// Whether the program string `id` is a command's status-bar prompt (and
// tooltip), held under the command's own number; the list of them.
bool IsCommandPrompt(unsigned id);
std::span<const StringEntry> CommandPrompts();
