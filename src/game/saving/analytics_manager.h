// Sends the analytics events, and counts kills for the bestiary and the statistics.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;

class AnalyticsManager : public Component {
public:
    float timer = 0;  // Seconds of the run.

    void StartTimer() { timer = 0; }
    static void SendOnApplicationQuit();
    void OnGameOver(const std::string& character, int floors, int clears, const std::string& locationName, int lvls,
                    int gold, int gems) const;
    static void OnKillingMob(Ref<Creature> creature);
};

}  // namespace gloam
