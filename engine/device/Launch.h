#pragma once
// What the platform found when the program started: where the game's files are and what the user's system
// says. The platform installs one as a world service; the engine and the game read it, never change it.

#include <string>

namespace Engine::Device
{

struct Launch
{
    std::string AssetsFolder; // the shipped content, read only
    std::string DataFolder;   // the player's files: the store, the log, settings that override the shipped ones
    std::string FontFile;     // the face every text is set in
    std::string Language;     // the user's language as a lower-case ISO 639-1 code ("en", "ru"); never empty
};

} // namespace Engine::Device
