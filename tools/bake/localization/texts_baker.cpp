/*
 * Reads a YAML map of terms, nested by the parts of their names, into one flat table per file with
 * three translations for a term. Bake rejects a term whose translations are missing, malformed or
 * at odds with each other. Finish then sees the tables together, because a term defined in two
 * files cannot be noticed while baking one, and adds an entry that records which table holds which
 * term.
 */
#include "bake/localization/texts_baker.h"

#include <map>
#include <set>

#include "platform/common/text.h"
#include "platform/localization/localization.h"
#include "platform/localization/term_index.h"

namespace gloam {
namespace {

// The "{0}" and "{[NAME]}" of a text, without their styles.
std::set<std::string> SlotsOf(std::string_view text) {
    // A set, so a translation may reorder or repeat its slots. The cut ends before the first ':'
    // or '}', so "{0:gold}" and "{0}" both count as "{0".
    std::set<std::string> slots;
    for (std::size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        slots.emplace(text.substr(open, text.find_first_of(":}", open) - open));
    }
    return slots;
}

void CheckTranslations(const std::string& term, const Node& texts) {
    if (!texts.IsList() || std::ssize(texts.Items()) != kLanguageCount) {
        texts.Fail(Format("'{0}' needs [English, Russian, Ukrainian]; quote a text that has a comma", term));
    }
    for (const Node& translation : texts.Items()) {
        if (!translation.IsScalar()) texts.Fail(Format("'{0}' has a text that is missing or needs quotes", term));
        if (!text::IsValid(translation.AsText())) texts.Fail(Format("'{0}' is not valid UTF-8", term));
        const std::string& english = texts.Items().front().AsText();
        // A text may be empty in all three languages, but not in just one or two.
        if (translation.AsText().empty() != english.empty()) texts.Fail(Format("'{0}' lacks a language", term));
        if (SlotsOf(translation.AsText()) != SlotsOf(english)) {
            texts.Fail(Format("'{0}' has other slots in one language than in another", term));
        }
    }
}

// A map nests the terms that share the beginning of their names.
void CollectTerms(const Node& family, const std::string& prefix, Node& terms) {
    for (const Node& entry : family.Items()) {
        const std::string term = prefix + entry.Key();
        if (entry.IsMap()) {
            // A term 'start' nested under 'menu' is stored as 'menu/start'.
            CollectTerms(entry, term + "/", terms);
        } else {
            CheckTranslations(term, entry);
            terms.Append(term, entry);
        }
    }
}

}  // namespace

REGISTER_BAKER(TextsBaker);

std::vector<BakedEntry> TextsBaker::Bake(const SourceFile& file) const {
    const Node source = ParseYaml(file);
    // Null is let through and gives a table without terms.
    if (!source.IsMap() && !source.IsNull()) source.Fail("expected a map of terms");
    BakedEntry table;
    table.kind = "texts";
    table.name = text::Replace(file.path, "/", ".");
    table.type = "TextTable";
    table.fields = Node::Map();
    table.fields.SetOrigin(file.path, 1);
    CollectTerms(source, "", table.fields.Append("terms", Node::Map()));
    return {table};
}

void TextsBaker::Finish(std::vector<BakedEntry>& tables) const {
    // The pointers lead into `tables`, which must not grow while they are in use; the index entry
    // is therefore appended after the loop.
    std::map<std::string_view, const Node*> defined;
    std::vector<std::pair<std::string, std::string>> termsAndTables;
    for (const BakedEntry& table : tables) {
        for (const Node& term : table.fields["terms"].Items()) {
            const auto [first, isNew] = defined.emplace(term.Key(), &term);
            if (!isNew) term.Fail(Format("'{0}' is already defined at {1}", term.Key(), first->second->Origin()));
            termsAndTables.emplace_back(term.Key(), table.name);
        }
    }
    BakedEntry& index = tables.emplace_back();
    index.kind = kTermIndexKind;
    index.name = kTermIndexName;
    index.fields = Node::Map();
    index.fields.SetOrigin("content", 1);
    index.blob = TermIndex::Encode(std::move(termsAndTables));
}

}  // namespace gloam
