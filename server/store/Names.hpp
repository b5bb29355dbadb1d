#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbit::server::names {

// The rules of account and player names, and the key the store keeps them unique by.
//
// A name is valid UTF-8 (util's decoder) without a refused character: controls (C0, DEL, C1),
// format characters (zero-width spaces and joiners, bidi marks, embeddings, overrides and
// isolates, the byte-order mark), line and paragraph separators, default-ignorable code points
// (fillers, variation selectors) and noncharacters.
bool IsRefusedCharacter(char32_t cp);

// The number of characters of a valid name, or nothing for bytes that are not UTF-8 or hold a
// refused character.
std::optional<size_t> Characters(std::string_view name);

// The key of a valid name (nothing for another): its NFKC case-folded form, so "Alice",
// "alice" and a full-width "Ａｌｉｃｅ" share a key.
std::optional<std::string> Key(std::string_view name);

// The form a blocked word is compared in: the key of what is left of the text after removing
// white space, refused characters and bytes that are not UTF-8.
std::string Compact(std::string_view text);

}  // namespace orbit::server::names
