// Text in a widget. It understands <color=red>, <color=#RRGGBBAA>, <size=24>, <size=80%>, <b>, <i> and
// <sprite name=NAME>; anything else that looks like a tag is shown as it stands.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/widgets/graphic.h"

namespace gloam {

class TextBlock;

// The same text with its tags made harmless: for what a player typed or a peer sent.
std::string InertText(std::string_view text);

class Label : public Graphic {
public:
    enum class Justify { left, center, right };
    enum class Level { top, middle, bottom };
    static constexpr int kAllCharacters = -1;

    std::string text;
    std::string term;  // when set, `text` is its translation and follows the language
    float fontSize = 30;
    float shrink = 0.6f;  // how far the font may be scaled down to fit the widget; 1 forbids it
    Justify align = Justify::left;
    Level level = Level::middle;
    bool wrap = true;
    bool bold = false, italic = false, upper = false;
    bool rich = true;
    float lineSpacing = 1;
    float outline = 0;  // its width
    Color outlineColor{0.06f, 0.04f, 0.09f, 1};
    bool shadow = true;
    int visibleCharacters = kAllCharacters;  // for typing a text out without its lines moving

    Label();
    ~Label() override;

    // Shows this text from now on, whatever term it had.
    void SetText(std::string value);
    void SetTerm(std::string value);
    // Fills the slot {[name]} of the translation, through the object's TextParameters.
    void SetParameter(const std::string& name, std::string value);
    const std::string& Text();

    int CharacterCount();  // without the tags
    int LineCount();
    // Whether the text, shrunk as far as allowed, is still larger than the widget or had a word broken.
    bool Overflows();
    // How far from the start of a one-line text each character begins, and after them where it ends.
    std::vector<float> CharacterEdges();

    uint64_t Fingerprint() override;
    float WantedWidth() override;
    float WantedHeight(float width) override;
    void Paint(Painter& painter, Rect box) override;

private:
    struct Cache;

    void FollowTerm();
    Cache& Shaped();
    void PaintGlyphs(Painter& painter, Vec2 corner, float swell, const Color* ink);
    const TextBlock& SetIn(Vec2 size);

    uint64_t translatedAt_ = 0;
    std::unique_ptr<Cache> cache_;
};

}  // namespace gloam
