// SPDX-License-Identifier: MIT
// The owner code a cell or holder keeps: a short decimal text ("0" empty, "1".."4" a player,
// "5" the hole, "" for a holder whose code is never read). The rules compare it as text and read
// its numeric value, so it keeps the text itself, inline, and copying or comparing it never
// allocates.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace plimo {

class TagText {
 public:
  constexpr TagText() = default;
  // Text longer than the capacity keeps its beginning.
  constexpr TagText(std::string_view text) {  // NOLINT: implicit from literals reads naturally
    length_ = static_cast<std::uint8_t>(text.copy(chars_.data(), chars_.size()));
  }
  // The decimal text of a number, as std::to_chars writes it: a minus sign, if any, and no
  // leading zeros. The capacity holds any int.
  static TagText Of(int number) {
    TagText tag;
    const auto written = std::to_chars(tag.chars_.data(), tag.chars_.data() + kCapacity, number);
    tag.length_ = static_cast<std::uint8_t>(written.ptr - tag.chars_.data());
    return tag;
  }
  constexpr std::string_view Text() const { return {chars_.data(), length_}; }
  // The numeric value the text reads as: an optional minus sign and the leading digits, the rest
  // ignored. A text that does not start with a digit or a minus and a digit reads as 0.
  int Value() const {
    int value = 0;
    std::from_chars(chars_.data(), chars_.data() + length_, value);
    return value;
  }
  friend constexpr bool operator==(const TagText& a, const TagText& b) {
    return a.Text() == b.Text();
  }

 private:
  // "-2147483648": the sign and every digit of the lowest int.
  static constexpr std::size_t kCapacity = std::numeric_limits<int>::digits10 + 2;
  std::array<char, kCapacity> chars_{};
  std::uint8_t length_ = 0;
};

}  // namespace plimo
