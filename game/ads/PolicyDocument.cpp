/*
 * Turns a local HTML file into a plain title and text. Read accepts a file address, loads the file
 * up to a size cap and passes its bytes to FromHtml, a single forward scan that drops tags,
 * decodes a few entities and writes to either the title or the text.
 */
#include "game/ads/PolicyDocument.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"

namespace game {
namespace {

constexpr std::string_view FILE_SCHEME = "file://";

// The tag's name in lower case, without the closing slash or attributes.
std::string TagName(std::string_view tag) {
  std::string name;
  size_t i = 0;
  if (i < tag.size() && tag[i] == '/') ++i;
  // Stops at the first character that is not a letter or digit: "/H1" gives "h1", "br/" gives
  // "br", and "!--" gives an empty name that matches no branch.
  for (; i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])); ++i) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
  }
  return name;
}

// Appends one character of text, folding runs of white space into one space.
void AppendText(std::string& out, char c) {
  if (std::isspace(static_cast<unsigned char>(c))) {
    if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
    return;
  }
  out += c;
}

// Adds a break only after actual text, so neighbouring tags make one gap: "a </p> <p>b" becomes
// "a", one blank line, "b".
void EndParagraph(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (!out.empty() && out.back() != '\n') out += "\n\n";
}

}  // namespace

PolicyDocument PolicyDocument::FromHtml(std::string_view html) {
  static constexpr std::array<std::pair<std::string_view, char>, 6> ENTITIES{{
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}}};
  PolicyDocument document;
  std::string* into = &document.text;
  bool skipping = false;  // inside the head, a script or a style: nothing shows
  for (size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<') {
      const size_t end = html.find('>', i);
      if (end == std::string_view::npos) break;
      const std::string_view tag = html.substr(i + 1, end - i - 1);
      const std::string name = TagName(tag);
      const bool closing = !tag.empty() && tag[0] == '/';
      // Leaves i on the closing bracket; the loop's own increment steps past it.
      i = end;
      if (name == "head" || name == "script" || name == "style") {
        skipping = !closing;
      } else if (name == "h1" && !closing && document.title.empty()) {
        into = &document.title;
      } else if (name == "h1" && closing && into == &document.title) {
        into = &document.text;
      } else if (name == "p" || name == "br" || name == "li" || name == "div" || (name.size() == 2 && name[0] == 'h')) {
        EndParagraph(*into);
      }
      continue;
    }
    if (skipping) continue;
    if (c == '&') {
      bool decoded = false;
      for (const auto& [entity, character] : ENTITIES) {
        if (html.substr(i, entity.size()) == entity) {
          AppendText(*into, character);
          // Skips the rest of the entity, so its result is not decoded again: "&amp;lt;" comes out
          // as "&lt;".
          i += entity.size() - 1;
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    AppendText(*into, c);
  }
  EndParagraph(document.text);
  while (!document.text.empty() && document.text.back() == '\n') document.text.pop_back();
  while (!document.title.empty() && document.title.back() == ' ') document.title.pop_back();
  return document;
}

std::optional<PolicyDocument> PolicyDocument::Read(const std::string& address) {
  // Tests the prefix only; any other scheme gives no document and no log line.
  if (address.rfind(FILE_SCHEME, 0) != 0) return std::nullopt;
  const std::string path = address.substr(FILE_SCHEME.size());
  const engine::FileRead read = engine::ReadFileWithin(path, FILE_CAP);
  if (read.outcome != engine::FileRead::Outcome::Read) {
    engine::Debug::LogWarning("Privacy policy: cannot read the document " + path +
                              (read.error.empty() ? std::string(": it is missing") : ": " + read.error));
    return std::nullopt;
  }
  // The view borrows read.bytes, which outlives the call; FromHtml copies what it keeps.
  return FromHtml(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
}

}  // namespace game
