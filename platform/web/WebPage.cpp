/*
 * Reaches the page around the canvas through small script functions that pass text as UTF-8 across
 * the WebAssembly heap.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstddef>

// The query's UTF-8 length; the bytes, with a terminating zero, when `size` leaves room for them.
EM_JS(int, CopyPageQuery, (char* out, int size), {
  const query = location.search || "";
  const length = lengthBytesUTF8(query);
  if (length < size) stringToUTF8(query, out, size);
  return length;
});

EM_JS(void, WriteLineIntoPage, (const char* id, const char* line), {
  const name = UTF8ToString(id);
  const text = UTF8ToString(line);
  let element = document.getElementById(name);
  if (!element) {
    element = document.createElement("pre");
    element.id = name;
    document.body.appendChild(element);
  }
  element.textContent = text;
  console.log(text);
});

namespace platform::web {

std::string PageQuery() {
  // The first call, with no room, only measures; the second copies. For "?a=1" the length is 4,
  // the buffer 5 bytes with the terminating zero, and pop_back then drops that zero. An empty
  // query needs one byte and ends as "".
  std::string query(static_cast<size_t>(CopyPageQuery(nullptr, 0)) + 1, '\0');
  CopyPageQuery(query.data(), static_cast<int>(query.size()));
  query.pop_back();
  return query;
}

double PageMilliseconds() { return emscripten_get_now(); }

void ShowLine(const char* elementId, const std::string& line) {
  WriteLineIntoPage(elementId, line.c_str());
}

}  // namespace platform::web
