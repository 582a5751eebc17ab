// A shipped policy page as the consent panel's document view shows it: the heading apart, the
// paragraphs as plain text, nothing of the head or the markup.

#include "game/ads/PolicyDocument.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PolicyDocumentTest, APageBecomesItsHeadingAndItsParagraphs) {
  struct Case {
    const char* name;
    const char* html;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"heading and paragraphs",
       "<html><head><title>Not shown</title></head><body><h1>Terms</h1><p>One\n  two.</p><p>Three.</p></body></html>",
       "Terms", "One two.\n\nThree."},
      {"entities decoded, attributes dropped",
       "<h1 class=\"x\">A &amp; B</h1><p lang=\"en\">1 &lt; 2 &quot;ok&quot;</p>", "A & B", "1 < 2 \"ok\""},
      {"no heading: all is text, a later heading a paragraph",
       "<p>Only text.</p><h2>Part</h2><p>More.</p>", "", "Only text.\n\nPart\n\nMore."},
      {"an unclosed tag ends the text", "<h1>T</h1><p>Kept <b", "T", "Kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolicyDocument document = PolicyDocument::FromHtml(c.html);
    EXPECT_EQ(document.title, c.title);
    EXPECT_EQ(document.text, c.text);
  }
}

TEST(PolicyDocumentTest, OnlyALocalFileThatCanBeReadIsADocument) {
  EXPECT_FALSE(PolicyDocument::Read("https://127.0.0.1/terms.html").has_value());
  EXPECT_FALSE(PolicyDocument::Read("file:///nonexistent/brickfire/terms.html").has_value());
  EXPECT_FALSE(PolicyDocument::Read("file:///dev/zero").has_value()) << "no device is read";
}

}  // namespace
}  // namespace game
