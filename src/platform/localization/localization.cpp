#include "platform/localization/localization.h"

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/common/lasting_memory.h"
#include "platform/localization/term_index.h"
#include "platform/localization/text_table.h"
#include "platform/scene/system.h"

namespace gloam {

REFLECT(TextTable, Asset) {
    type.Kind("texts");
    FIELDS(terms);
}

REFLECT(LocalizedString) {
    FIELDS(term);
    type.Shorthand([](LocalizedString& text, const Node& node) {
        if (node.IsScalar()) text.term = node.AsText();
        return node.IsScalar();
    });
}

namespace {

constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes{"en", "ru", "uk"};

// Finds a term in whichever table has it. A table is read when a term of it is first asked for: the term index says
// which one that is. A term that the index does not name, or whose table no longer has it, as in tests that add
// tables of their own, has every table read.
class Lexicon : public System {
public:
    Lexicon() { SetDigitGroupMark(","); }

    const TextTable::Translations* Find(std::string_view term) {
        if (const auto* translations = Known(term)) return translations;
        if (everyTableRead_) return nullptr;
        if (const std::string_view table = Index().TableOf(term); !table.empty() && !read_.contains(table)) {
            Read(std::string(table));
            if (const auto* translations = Known(term)) return translations;
        }
        for (const std::string& table : Content::Names(Class::Get(typeid(TextTable)).kind)) {
            if (!read_.contains(table)) Read(table);
        }
        everyTableRead_ = true;
        return Known(term);
    }

    void ReportMissing(std::string_view term) {
        if (missing_.emplace(term).second) Log::Warning("There is no text for the term '{0}'", term);
    }

    Language language = Language::english;
    int revision = 1;

private:
    const TextTable::Translations* Known(std::string_view term) const {
        const auto found = terms_.find(term);
        return found == terms_.end() ? nullptr : found->second;
    }

    const TermIndex& Index() {
        if (!index_) {
            // Parsed aside: a damaged index leaves an empty one, which sends every term to the reading of all tables.
            const std::optional<PackEntry> entry = Content::Entry(kTermIndexKind, kTermIndexName);
            try {
                index_ = entry ? TermIndex(entry->blob) : TermIndex();
            } catch (const DataError& damage) {
                Log::Warning("The term index is damaged, so every text table is read at once: {0}", damage.what());
                index_.emplace();
            }
        }
        return *index_;
    }

    void Read(const std::string& name) {
        const LastingMemory lasting;
        const Shared<TextTable>& table = read_.emplace(name, Content::Load<TextTable>(name)).first->second;
        if (!table) return;
        for (const auto& [term, translations] : table->terms) terms_[term] = &translations;
    }

    std::optional<TermIndex> index_;
    std::map<std::string, Shared<TextTable>, std::less<>> read_;
    bool everyTableRead_ = false;
    std::unordered_map<std::string_view, const TextTable::Translations*> terms_;
    std::set<std::string> missing_;
};

}  // namespace

REGISTER_SYSTEM(Lexicon, SystemOrder::kStorage);

const std::string& Localization::Get(std::string_view term) {
    return Get(term, CurrentLanguage());
}

const std::string& Localization::Get(std::string_view term, Language language) {
    static const std::string kNoText;
    if (term.empty()) return kNoText;
    if (const auto* translations = SystemOf<Lexicon>().Find(term)) {
        return translations->at(static_cast<std::size_t>(language));
    }
    SystemOf<Lexicon>().ReportMissing(term);
    return kNoText;
}

bool Localization::Has(std::string_view term) {
    return SystemOf<Lexicon>().Find(term) != nullptr;
}

Language Localization::CurrentLanguage() {
    return SystemOf<Lexicon>().language;
}

void Localization::SetLanguage(Language language) {
    Lexicon& lexicon = SystemOf<Lexicon>();
    if (static_cast<std::size_t>(language) >= kLanguageCodes.size()) language = Language::english;
    if (std::exchange(lexicon.language, language) != language) ++lexicon.revision;
    // Russian and Ukrainian readers group thousands with a space, kept from breaking the number across lines.
    SetDigitGroupMark(language == Language::english ? "," : "\u00a0");
}

void Localization::SetLanguageCode(std::string_view code) {
    SetLanguage(static_cast<Language>(std::ranges::find(kLanguageCodes, code) - kLanguageCodes.begin()));
}

std::string_view Localization::LanguageCode() {
    return kLanguageCodes[static_cast<std::size_t>(CurrentLanguage())];
}

int Localization::Revision() {
    return SystemOf<Lexicon>().revision;
}

}  // namespace gloam
