// What a printed file says: the text of a PDF file as `pdftotext` reads it,
// page by page, and the texts a PostScript file shows; whether a text is
// among them, compared with its spaces (and line breaks) taken out, so
// that a line the reader split or a turned text still counts.
#pragma once

#include <cstdio>
#include <fstream>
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

}  // namespace printedtext
