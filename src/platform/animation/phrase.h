// Clips and animators are written in short phrases, such as "Idle if !Move fade 0.2". A Phrase hands out the words of
// one, and reports a mistake with its file and line.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/node.h"

namespace gloam {

class Phrase {
public:
    // A null node has no words; a list has those of all its elements.
    explicit Phrase(const Node& node);

    bool AtEnd() const { return next_ == words_.size(); }
    bool NextIsNumber() const;
    bool NextIs(std::string_view word) const { return !AtEnd() && words_[next_] == word; }
    // Takes the next word if it is this one.
    bool Accept(std::string_view word);
    std::string Take();
    float TakeNumber();
    float TakeNumber(float fallback) { return NextIsNumber() ? TakeNumber() : fallback; }
    std::vector<std::string> TakeRest();
    void ExpectEnd() const;

    float ToNumber(std::string_view word) const;
    // A scalar that was authored where the phrase was.
    Node ToNode(std::string word) const;
    [[noreturn]] void Fail(std::string_view problem) const { origin_.Fail(problem); }

private:
    Node origin_;
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

// Whether an entry of a map cancels the one that it inherits.
inline bool IsRemoval(const Node& entry) {
    return entry.IsScalar() && entry.AsText() == "remove";
}

// The phrases of a field that takes one or a list of them.
std::vector<Phrase> PhrasesOf(const Node& node);

}  // namespace gloam
