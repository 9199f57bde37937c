// The game's one door to the key-value store, which holds all progress, run flags and settings.
// A read never creates a key. Changes reach the disk at the next ManualySave().
#pragma once

#include <string>
#include <string_view>

namespace gloam {

class FileBasedPrefs {
public:
    FileBasedPrefs() = delete;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Raises a stored counter, which counts from 0 and stops at the ends of the integer range.
    static void AddInt(std::string_view key, int amount);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // False when the store could not be written; that is reported and tried again.
    static bool ManualySave();

    // Marks the places where the game may end. The quit listener does the flushing, so there is nothing to do.
    static void SaveOnExit() {}

    // Scrambles a text, or gives a scrambled one back.
    static std::string DataScramblerCustom(std::string_view data);
};

}  // namespace gloam
