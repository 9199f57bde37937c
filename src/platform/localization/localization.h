// The texts of the game in the current language, looked up by term ("UI/Words/Back").
#pragma once

#include <string>
#include <string_view>

namespace gloam {

enum class Language { english, russian, ukrainian };
constexpr int kLanguageCount = 3;

class Localization {
public:
    // A missing term gives the empty text and one warning; the empty term gives it silently.
    static const std::string& Get(std::string_view term);
    static const std::string& Get(std::string_view term, Language language);
    static bool Has(std::string_view term);

    static Language CurrentLanguage();
    static void SetLanguage(Language language);
    // "en", "ru" or "uk"; any other code means English.
    static void SetLanguageCode(std::string_view code);
    static std::string_view LanguageCode();

    // Grows with every change of language: whoever shows a text compares it to know when to look the text up again.
    static int Revision();
};

// An authored reference to a term. In content it is just the term: `title: UI/Words/Back`.
struct LocalizedString {
    std::string term;

    LocalizedString() = default;
    LocalizedString(std::string term) : term(std::move(term)) {}
    LocalizedString(const char* term) : term(term) {}

    const std::string& Text() const { return Localization::Get(term); }
    bool operator==(const LocalizedString&) const = default;
};

}  // namespace gloam
