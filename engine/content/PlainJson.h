#pragma once
// A quick reader for the plain JSON that content is written in: ASCII texts without escapes,
// numbers that fit their type, nesting to MAX_DEPTH. It builds the same values nlohmann's parser
// builds (an integer without a sign is unsigned, a later key of an object replaces an earlier
// one), at a fraction of its cost: no layout pass, no byte-by-byte copy of each token, no pass
// of each number through the C library. Anything beyond plain JSON, valid or not, gets nothing,
// for nlohmann's parser to read or to refuse with its message.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Nesting beyond this is left to nlohmann's parser, whose stack is its own.
inline constexpr int PLAIN_JSON_MAX_DEPTH = 256;

std::optional<nlohmann::json> ParsePlainJson(std::string_view text);

}  // namespace engine
