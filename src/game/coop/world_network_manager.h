// The frame of a plainer lobby, with a list of regions, and the components that only mark an object. No scene of the
// game uses them.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class BoolGrid;
class Label;

class WorldNetworkManager : public Component {
public:
    enum class WarningTypes { _none, LeftRoom, LeftRoomIfMaster };

    // Names and codes.
    static constexpr std::pair<std::string_view, std::string_view> Regions[] = {
        {"Asia", "asia"},        {"Australia", "au"},     {"Canada", "cae"},     {"Chinese", "cn"},
        {"Europe", "eu"},        {"India", "in"},         {"Japan", "jp"},       {"Russia", "ru"},
        {"Russia, East", "rue"}, {"South America", "sa"}, {"South Korea", "kr"}, {"USA, East", "us"},
        {"USA, West", "usw"}};

    Ref<SceneObject> background, roomsScreen, warningGo, warningGoCloseButton;
    Ref<Label> warn_text, warn_closeText, text_progress;
    bool useDebug = true;
    WarningTypes currentWarnType = WarningTypes::_none;

    void ShowProgressText(const std::string& text);
    void ShowWarning(const std::string& text, WarningTypes type);
    void WarningConfirm();
    void ShowRooms(bool show);

private:
    RoutineHandle progressDots_;
};

class GenerateSync : public Component {
public:
    int playersCount = 0;

    // Only to the log.
    void SendFloor(const BoolGrid& floor) const;
};

class MultiplayerManager : public Component {};
class NetworkRoom : public Component {};
class CustomLocationNetController : public Component {};

}  // namespace gloam
