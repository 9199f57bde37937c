/*
 * Switches the language of the game's texts for a script, and reads the code back to learn whether
 * it was accepted.
 */
#include "platform/localization/localization.h"

#include "playtest/command.h"

namespace gloam {

PLAYTEST_COMMAND("language", "en|ru|uk",
                 "shows the texts in another language, until the game next applies its own setting") {
    Localization::SetLanguageCode(args.Text(0));
    if (Localization::LanguageCode() != args.Text(0)) Playtest::Fail("the languages are en, ru and uk");
    playtest.RunFrames(1);
}

}  // namespace gloam
