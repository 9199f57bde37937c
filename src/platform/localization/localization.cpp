#include "platform/localization/localization.h"

#include <set>
#include <unordered_map>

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

// Finds a term in whichever table has it. The tables are read on first use.
class Lexicon : public System {
public:
    Lexicon() { SetDigitGroupMark(","); }

    const TextTable::Translations* Find(std::string_view term) {
        if (terms_.empty()) ReadTables();
        const auto found = terms_.find(term);
        return found == terms_.end() ? nullptr : found->second;
    }

    void ReportMissing(std::string_view term) {
        if (missing_.emplace(term).second) Log::Warning("There is no text for the term '{0}'", term);
    }

    Language language = Language::english;
    int revision = 1;

private:
    void ReadTables() {
        for (const Shared<TextTable>& table : Content::LoadAll<TextTable>()) {
            for (const auto& [term, translations] : table->terms) terms_[term] = &translations;
        }
    }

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
