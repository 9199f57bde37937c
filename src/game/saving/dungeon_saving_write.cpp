#include "game/saving/dungeon_saving.h"

namespace gloam {

// TODO(saving): the floor and its objects.
void DungeonSaving::SaveFloor(bool, int) {}
void DungeonSaving::SaveStaticLocation() {}
bool DungeonSaving::LoadFloor() {
    return false;
}
void DungeonSaving::LoadObjects() {}
std::string DungeonSaving::GetCharacterData(std::string&, int) {
    return {};
}
bool DungeonSaving::LoadCharacterFromString(const std::string&, int, int) {
    return false;
}

}  // namespace gloam
