// What a printed file says: the text of a PDF file as `pdftotext` reads it,
// page by page, and the texts a PostScript file shows; whether a text is
// among them, compared with its spaces (and line breaks) taken out, so
// that a line the reader split or a turned text still counts. And whether
// a person sees each text of a PDF page: the reader finds a text drawn in
// the colour of the paper below it as readily as a visible one, so the
// page is also rendered (`pdftoppm`) and each word's place (`pdftotext
// -bbox`) looked at for ink of the text's colour.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace printedtext {

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether `path` is a whole PDF file (its last bytes hold the end marker).
inline bool WholePdf(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  return bytes.rfind("%PDF", 0) == 0 && bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) !=
                                            std::string::npos;
}

// The standard output of a shell command; `ok` answers whether it ended
// with exit code 0.
inline std::string CommandOutput(const std::string& command, bool* ok = nullptr) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (ok != nullptr) *ok = false;
    return out;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  if (ok != nullptr) *ok = status == 0;
  return out;
}

// Whether the PDF reader is installed.
inline bool HavePdfReader() {
  bool ok = false;
  CommandOutput("pdftotext -v 2>&1", &ok);
  return ok;
}

// The text of each page of a PDF file (empty: it could not be read).
inline std::vector<std::string> PdfPages(const std::string& path) {
  bool ok = false;
  const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + path + "' - 2>/dev/null", &ok);
  std::vector<std::string> pages;
  if (!ok) return pages;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(text.substr(start, end - start));
  }
  if (start < text.size() && text.find_first_not_of(" \n", start) != std::string::npos) {
    pages.push_back(text.substr(start));
  }
  return pages;
}

// The number of pages of a PDF file, from its own page count.
inline int PdfPageCount(const std::string& path) {
  const std::string info = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
  std::smatch m;
  return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : 0;
}

// `text` without spaces, tabs and line breaks.
inline std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
  }
  return out;
}

// Whether `page` holds `text`, spaces and line breaks aside.
inline bool Holds(const std::string& page, const std::string& text) {
  return Squeezed(page).find(Squeezed(text)) != std::string::npos;
}

// Windows-1252 (as the printing writes its texts into PostScript) in UTF-8.
inline std::string Utf8FromCodePage(const std::string& bytes) {
  static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                    0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
  std::string out;
  for (unsigned char c : bytes) {
    const unsigned code = c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// The texts a PostScript file of the toolkit's PostScript printing shows,
// in order ("(text) (\n) strsplit", its lines shown one by one, or
// "(text) show"), with their escapes undone, in UTF-8.
inline std::vector<std::string> PostScriptTexts(const std::string& postScript) {
  std::vector<std::string> texts;
  static const std::regex shown(R"(\(((?:\\.|[^\\)])*)\) (?:show|\(\\n\) strsplit))");
  for (auto it = std::sregex_iterator(postScript.begin(), postScript.end(), shown); it != std::sregex_iterator();
       ++it) {
    const std::string escaped = (*it)[1];
    std::string bytes;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
      if (escaped[i] != '\\' || i + 1 == escaped.size()) {
        bytes += escaped[i];
      } else if (escaped[i + 1] >= '0' && escaped[i + 1] <= '7') {
        int code = 0, digits = 0;
        while (digits < 3 && i + 1 < escaped.size() && escaped[i + 1] >= '0' && escaped[i + 1] <= '7') {
          code = code * 8 + (escaped[++i] - '0');
          ++digits;
        }
        bytes += static_cast<char>(code);
      } else {
        bytes += escaped[++i];
      }
    }
    if (!Squeezed(bytes).empty()) texts.push_back(Utf8FromCodePage(bytes));
  }
  return texts;
}

// A word of a PDF page and its box in points from the page's top left.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of page `page` (from 1) of a PDF file, as the reader places
// them (a turned word's box is turned with it).
inline std::vector<PdfWord> PdfWords(const std::string& path, int page) {
  const std::string n = std::to_string(page);
  const std::string html =
      CommandOutput("pdftotext -enc UTF-8 -bbox -f " + n + " -l " + n + " '" + path + "' - 2>/dev/null");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return words;
}

// A page rendered at `dpi` pixels an inch, without smoothing, so that each
// pixel of a text shows the text's colour itself: rows of RGB bytes.
struct PagePicture {
  int width = 0;
  int height = 0;
  double dpi = 0;
  std::vector<std::uint8_t> rgb;

  std::uint32_t At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
  }
};

// Page `page` of a PDF file rendered (empty: it could not be).
inline PagePicture RenderPdfPage(const std::string& path, int page, int dpi) {
  char folder[] = "/tmp/orv-page-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return {};
  const std::string stem = std::string(folder) + "/page";
  const std::string n = std::to_string(page);
  bool ok = false;
  CommandOutput("pdftoppm -r " + std::to_string(dpi) + " -aa no -aaVector no -singlefile -f " + n + " -l " + n +
                    " '" + path + "' '" + stem + "' 2>&1",
                &ok);
  const std::string bytes = ReadWhole(stem + ".ppm");
  std::remove((stem + ".ppm").c_str());
  ::rmdir(folder);
  PagePicture picture;
  picture.dpi = dpi;
  // "P6 <width> <height> 255" and one white space, then the pixels.
  std::istringstream head(bytes);
  std::string magic;
  int most = 0;
  if (!ok || !(head >> magic >> picture.width >> picture.height >> most) || magic != "P6" || most != 255) return {};
  const std::size_t start = static_cast<std::size_t>(head.tellg()) + 1;
  const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height * 3;
  if (bytes.size() < start + size) return {};
  picture.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                     bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
  return picture;
}

// Whether two colours (0xRRGGBB) agree, each channel within `tolerance`.
inline bool SameColour(std::uint32_t a, std::uint32_t b, int tolerance = 24) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

// The ink of a word: the pixels inside its box that show one of `colours`
// (0xRRGGBB, the colours its texts are drawn in) and differ from the colour
// behind the word (the one most pixels of its box show: the paper, or the
// cell the text was drawn on). A text drawn in its cell's colour has none.
inline int InkOf(const PagePicture& picture, const PdfWord& word, const std::vector<std::uint32_t>& colours) {
  const double scale = picture.dpi / 72.0;
  const int x0 = std::max(0, static_cast<int>(word.xMin * scale));
  const int y0 = std::max(0, static_cast<int>(word.yMin * scale));
  const int x1 = std::min(picture.width, static_cast<int>(word.xMax * scale + 1));
  const int y1 = std::min(picture.height, static_cast<int>(word.yMax * scale + 1));
  std::map<std::uint32_t, int> shown;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) ++shown[picture.At(x, y)];
  }
  if (shown.empty()) return 0;
  const std::uint32_t behind =
      std::max_element(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  int ink = 0;
  for (const auto& [colour, count] : shown) {
    if (SameColour(colour, behind)) continue;
    for (std::uint32_t text : colours) {
      if (SameColour(colour, text)) {
        ink += count;
        break;
      }
    }
  }
  return ink;
}

// The words of the pages of a PDF file whose place shows no ink of their
// colour (one of `colours`, 0xRRGGBB), each with its page and box: texts a
// person does not see.
inline std::vector<std::string> WordsWithoutInk(const std::string& path, const std::vector<std::uint32_t>& colours) {
  std::vector<std::string> unseen;
  const int pages = PdfPageCount(path);
  for (int page = 1; page <= pages; ++page) {
    const PagePicture picture = RenderPdfPage(path, page, 100);
    if (picture.rgb.empty()) {
      unseen.push_back("page " + std::to_string(page) + " could not be rendered");
      continue;
    }
    for (const PdfWord& word : PdfWords(path, page)) {
      if (InkOf(picture, word, colours) > 0) continue;
      std::ostringstream where;
      where << "page " << page << ": \"" << word.text << "\" at (" << word.xMin << "," << word.yMin << ")-("
            << word.xMax << "," << word.yMax << ")";
      unseen.push_back(where.str());
    }
  }
  return unseen;
}

}  // namespace printedtext
