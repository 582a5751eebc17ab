#pragma once
// A policy document shipped with the game (a small HTML page in content/docs/), as the consent
// panel shows it in a panel of its own: the page's first heading and its paragraphs as plain
// text, tags dropped and the common entities decoded.

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct PolicyDocument {
  // The most a document may hold; a larger file is no document of ours.
  static constexpr size_t FILE_CAP = size_t{256} << 10;

  std::string title;
  std::string text;  // paragraphs apart by a blank line

  static PolicyDocument FromHtml(std::string_view html);
  // The document at a "file://" address; nothing for another address or a file that cannot be
  // read (a warning names it).
  static std::optional<PolicyDocument> Read(const std::string& address);
};

}  // namespace game
