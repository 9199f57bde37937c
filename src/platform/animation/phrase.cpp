/*
 * Splits a node's text at whitespace and hands the words out from front to back. Every method that
 * takes a word moves next_ on by one, while those that only look leave it. Mistakes are reported
 * through origin_, which carries the place of the node.
 */
#include "platform/animation/phrase.h"

#include <sstream>

namespace gloam {

Phrase::Phrase(const Node& node) {
    origin_.CopyOrigin(node);
    if (node.IsList()) {
        for (const Node& element : node.Items()) {
            // Each element is split by a Phrase of its own, so nested lists come out flat: ["a b",
            // [c]] gives a, b, c.
            for (std::string& word : Phrase(element).TakeRest()) words_.push_back(std::move(word));
        }
    } else if (!node.IsNull()) {
        std::istringstream text(node.AsText());
        for (std::string word; text >> word;) words_.push_back(word);
    }
}

bool Phrase::NextIsNumber() const {
    return !AtEnd() && ParseFloat(words_[next_]);
}

bool Phrase::Accept(std::string_view word) {
    if (!NextIs(word)) return false;
    ++next_;
    return true;
}

std::string Phrase::Take() {
    if (AtEnd()) Fail("a word is missing at the end");
    return words_[next_++];
}

float Phrase::TakeNumber() {
    return ToNumber(Take());
}

std::vector<std::string> Phrase::TakeRest() {
    std::vector<std::string> rest;
    while (!AtEnd()) rest.push_back(Take());
    return rest;
}

void Phrase::ExpectEnd() const {
    if (!AtEnd()) Fail(Format("'{0}' is out of place", words_[next_]));
}

float Phrase::ToNumber(std::string_view word) const {
    const std::optional<float> number = ParseFloat(word);
    if (!number) Fail(Format("'{0}' is not a number", word));
    return *number;
}

Node Phrase::ToNode(std::string word) const {
    Node node = Node::Plain(std::move(word));
    node.CopyOrigin(origin_);
    return node;
}

std::vector<Phrase> PhrasesOf(const Node& node) {
    if (node.IsNull()) return {};
    if (!node.IsList()) return {Phrase(node)};
    // An element that is itself a list makes one phrase, not several.
    return {node.Items().begin(), node.Items().end()};
}

}  // namespace gloam
