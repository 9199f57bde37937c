// Finds unwelcome words in what players type, in all three languages and whatever the case. The lists are in
// content/settings/word_filter.yaml.
#pragma once

#include <string>
#include <string_view>

namespace gloam {

class WordFilter {
public:
    // All adds the names and addresses that nobody should pass themselves off with.
    enum class Lists { BadWords, All };

    static bool Contains(std::string_view text, Lists lists = Lists::All);
    // Every letter of a listed word becomes "*".
    static std::string Mask(std::string_view text);
    // Puts `before` and `after` around every listed word.
    static std::string Mark(std::string_view text, std::string_view before, std::string_view after);
};

}  // namespace gloam
