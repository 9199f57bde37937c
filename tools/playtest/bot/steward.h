// The bot at home, between runs. It spends the earnings as a sensible player would, trains the hero and sets out for
// the furthest story location that is open. Like the bot in a run, it reads the screens but acts only by the mouse.
#pragma once

#include "game/actors/character_classes.h"
#include "playtest/command.h"

namespace gloam {

class Steward {
public:
    // Without a location it goes on with the story. A frugal steward buys no buildings, so that a career can be held
    // against the same career with the base's help.
    Steward(Playtest& playtest, CharacterClasses heroClass, std::string location = {}, bool frugal = false)
        : playtest_(playtest), class_(heroClass), location_(std::move(location)), frugal_(frugal) {}

    // From the base to the first floor of a run. Tells what it bought. After a run that fell on its first floors it
    // goes back a story location, to earn there what the next one asks.
    std::string SetOut(bool firstVisit, bool fellEarly = false);

private:
    void ReadQuests();
    void Build();
    void Train();
    void ChooseLocation();
    void Click(Ref<SceneObject> widget);
    void Await(const std::string& scene);

    Playtest& playtest_;
    CharacterClasses class_;
    std::string location_;
    bool frugal_;
    bool stepBack_ = false;
    std::vector<std::string> bought_;
};

}  // namespace gloam
