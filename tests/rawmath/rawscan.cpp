/*
 * Reads C++ text just closely enough to tell a raw call of a listed math function from other uses
 * of the same word. The text is first cut into tokens that remember their line; each listed
 * identifier is then judged by at most two tokens before it and one after it. The tree scan
 * applies this to the source files below the given folders and turns the findings into report
 * lines. There is no preprocessing and no name lookup, so spelling alone decides: a project
 * function called log is reported too when called unqualified.
 */
#include "rawscan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Compared with whole identifiers. The array length is written out and has to follow the list when
// a name is added.
constexpr std::array<std::string_view, 20> kNames = {
    "log",  "log10", "log1p", "exp",  "expm1", "pow",  "sqrt",   "sin",    "cos",    "tan",
    "asin", "acos",  "atan",  "atan2", "sinh", "cosh", "tanh",   "lgamma", "tgamma", "fmod"};

// The line is where the token stands in the source, and identifier separates words from
// punctuation.
struct Token {
  std::string text;
  int line;
  bool identifier;
};

// The cast is needed because the <cctype> functions are undefined for negative char values, which
// non-ASCII bytes can give.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits `s` into identifiers, "::", "->" and single punctuation characters,
// dropping comments, literals and white space.
std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = s.size();
  // Adds the newlines of a stretch that is skipped in one jump. The main loop never sees those
  // characters, and without this the later tokens would carry too low a line.
  auto countLines = [&](std::size_t from, std::size_t to) {
    line += static_cast<int>(std::count(s.begin() + static_cast<std::ptrdiff_t>(from),
                                        s.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
  };
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;  // a continued line comment is rare; ignored
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      const std::size_t end = s.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? n : end + 2;
      countLines(i, stop);
      i = stop;
    } else if (c == '"' || c == '\'') {
      // A string or character literal with escapes.
      std::size_t j = i + 1;
      while (j < n && s[j] != c && s[j] != '\n') j += (s[j] == '\\' && j + 1 < n) ? 2 : 1;
      // The loop stops at a bare newline, so the newlines counted here are those escaped with a
      // backslash.
      countLines(i, std::min(j, n));
      i = std::min(j + 1, n);
    } else if (IdentStart(c)) {
      std::size_t j = i;
      while (j < n && IdentChar(s[j])) ++j;
      std::string word(s.substr(i, j - i));
      // Raw string literal: R"delim( ... )delim", with any encoding prefix.
      if (j < n && s[j] == '"' && !word.empty() && word.back() == 'R' &&
          (word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R")) {
        // The text between the quote and the parenthesis is the delimiter. For R"x( the closing
        // sequence becomes )x", so a plain )" inside the literal is passed over.
        const std::size_t open = s.find('(', j + 1);
        if (open != std::string_view::npos) {
          std::string close(1, ')');
          close.append(s.substr(j + 1, open - j - 1));
          close.push_back('"');
          const std::size_t end = s.find(close, open + 1);
          const std::size_t stop = end == std::string_view::npos ? n : end + close.size();
          countLines(i, stop);
          i = stop;
          continue;
        }
      }
      // The prefix of an ordinary literal, such as L or u8, also becomes a token; its quote is
      // handled on the next pass.
      tokens.push_back({std::move(word), line, true});
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      // A number, digit separators and exponent signs included.
      std::size_t j = i + 1;
      while (j < n) {
        const char d = s[j];
        // Taking the separator here keeps the quote in 1'000'000 from starting a character
        // literal.
        if (IdentChar(d) || d == '.' || d == '\'') {
          ++j;
        } else if ((d == '+' || d == '-') && std::string_view("eEpP").find(s[j - 1]) != std::string_view::npos) {
          // A sign belongs to the number just after an exponent letter, as in 1e-5 or 0x1p-3;
          // elsewhere it ends the number.
          ++j;
        } else {
          break;
        }
      }
      i = j;
    } else if (c == ':' && i + 1 < n && s[i + 1] == ':') {
      // Kept as one token, so a single colon, as in a ? b : log(x), is not taken for a scope.
      tokens.push_back({"::", line, false});
      i += 2;
    } else if (c == '-' && i + 1 < n && s[i + 1] == '>') {
      tokens.push_back({"->", line, false});
      i += 2;
    } else {
      tokens.push_back({std::string(1, c), line, false});
      ++i;
    }
  }
  return tokens;
}

bool Listed(const std::string& word) {
  return std::find(kNames.begin(), kNames.end(), word) != kNames.end();
}

}  // namespace

std::vector<RawMathCall> ScanForRawMath(std::string_view source) {
  const std::vector<Token> t = Tokenize(source);
  std::vector<RawMathCall> found;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (!t[k].identifier || !Listed(t[k].text)) continue;
    const Token* prev = k >= 1 ? &t[k - 1] : nullptr;
    const Token* prev2 = k >= 2 ? &t[k - 2] : nullptr;
    if (prev != nullptr && prev->text == "::") {
      // The token before the scope decides. In std::log it is std, in mx::log another identifier,
      // and in "= ::exp" it is punctuation, which leaves the global function.
      if (prev2 != nullptr && prev2->identifier) {
        if (prev2->text == "std") found.push_back({t[k].line, "std::" + t[k].text});
        // Any other scope (mx::, a class) is not the raw function.
      } else {
        found.push_back({t[k].line, "::" + t[k].text});
      }
      // A qualified name is settled without looking for a parenthesis, which is how &std::tgamma
      // is found.
      continue;
    }
    if (prev != nullptr && (prev->text == "." || prev->text == "->")) continue;
    // Without a scope the parenthesis is required, so a variable named log is not reported.
    if (k + 1 < t.size() && t[k + 1].text == "(") found.push_back({t[k].line, t[k].text});
  }
  return found;
}

std::vector<std::string> ScanTreeForRawMath(const std::string& root,
                                            const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  static const std::array<std::string_view, 8> kExtensions = {".cpp", ".cc", ".cxx", ".h",
                                                              ".hpp", ".hh", ".inl", ".ipp"};
  std::vector<fs::path> files;
  for (const std::string& folder : folders) {
    const fs::path dir = fs::path(root) / folder;
    // With an error code, a missing folder gives false here instead of an exception.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string ext = it->path().extension().string();
      if (std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end()) {
        files.push_back(it->path());
      }
    }
  }
  // Directory iteration has no specified order; sorting makes the report repeatable.
  std::sort(files.begin(), files.end());
  std::vector<std::string> report;
  for (const fs::path& file : files) {
    // Binary mode leaves the bytes as they are. The line count rests on '\n', and a '\r' before it
    // is skipped as white space.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The generic form has forward slashes on each platform.
    const std::string relative = fs::relative(file, root).generic_string();
    for (const RawMathCall& call : ScanForRawMath(text.str())) {
      report.push_back(relative + ":" + std::to_string(call.line) + ": " + call.name);
    }
  }
  return report;
}
