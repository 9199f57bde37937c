/*
 * Cuts a text into alternating runs of letters and of everything else, and hands each run of
 * letters that a list matches to a callback, whose answer takes the run's place. Other runs go
 * into the result as they are. The three public methods are this one walk with different
 * callbacks: one notes that it was called, one answers with stars, one wraps the word.
 */
#include "platform/services/word_filter.h"

#include <utf8proc.h>

#include "platform/common/text.h"
#include "platform/scene/scene.h"

namespace gloam {
namespace {

// Whole words in lower case; a "*" at either end stands for any further letters.
struct WordLists : Asset {
    std::vector<std::string> bad;
    std::vector<std::string> reserved;
};

bool IsLetter(char32_t character) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    // The range test relies on utf8proc numbering its five letter categories in a row. Digits,
    // apostrophes and combining marks fall outside it and so end a word: "don't" is checked as
    // "don" and "t".
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool Matches(std::string_view word, std::string_view pattern) {
    const bool openStart = pattern.starts_with('*');
    const bool openEnd = pattern.ends_with('*');
    // The two flags count as 0 or 1: "*ab*" gives substr(1, 4 - 2), which is "ab".
    const std::string_view stem = pattern.substr(openStart, pattern.size() - openStart - openEnd);
    if (openStart) return openEnd ? text::Contains(word, stem) : word.ends_with(stem);
    return openEnd ? word.starts_with(stem) : word == stem;
}

bool IsListed(const std::string& word, WordFilter::Lists which) {
    const Shared<WordLists> lists = Content::Load<WordLists>("WordFilter");
    // The word is lowered once for all patterns. The patterns are compared as they stand, so a
    // capital in a list would keep its entry from matching.
    const auto matches = [lowered = text::ToLower(word)](const std::string& pattern) {
        return Matches(lowered, pattern);
    };
    return std::ranges::any_of(lists->bad, matches) ||
           (which == WordFilter::Lists::All && std::ranges::any_of(lists->reserved, matches));
}

std::string RewriteListed(std::string_view source, WordFilter::Lists lists,
                          const std::function<std::string(const std::string&)>& rewrite) {
    const std::u32string characters = text::Decode(source);
    std::string result;
    for (auto start = characters.begin(); start != characters.end();) {
        const bool inWord = IsLetter(*start);
        const auto end = std::find_if(start, characters.end(), [&](char32_t c) { return IsLetter(c) != inWord; });
        // Braces evaluate from left to right, so the run begins at the old `start` while the
        // exchange moves `start` on to `end`. "Hi, Bob" comes out as "Hi", ", " and "Bob".
        const std::string run = text::Encode({std::exchange(start, end), end});
        result += inWord && IsListed(run, lists) ? rewrite(run) : run;
    }
    return result;
}

}  // namespace

REFLECT(WordLists, Asset) {
    FIELDS(bad, reserved);
}

bool WordFilter::Contains(std::string_view text, Lists lists) {
    bool found = false;
    // Only the callback's side effect counts here; the rebuilt text is dropped.
    RewriteListed(text, lists, [&](const std::string& word) {
        found = true;
        return word;
    });
    return found;
}

std::string WordFilter::Mask(std::string_view text) {
    return RewriteListed(text, Lists::All,
                         [](const std::string& word) { return std::string(text::Length(word), '*'); });
}

std::string WordFilter::Mark(std::string_view text, std::string_view before, std::string_view after) {
    return RewriteListed(text, Lists::All,
                         [&](const std::string& word) { return Format("{0}{1}{2}", before, word, after); });
}

}  // namespace gloam
