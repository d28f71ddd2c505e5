#pragma once
// What the pilot reads of the game, and only reads: the game mode's state, what a player could read and press
// on the screen (the screens' inspection query), and where a target stands on the screen. Pixels are the
// engine's screen pixels: origin bottom-left, y up.

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "platform/offline/OfflineAds.h"
#include "tools/pilot/ScriptLine.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace KelvarnPilot
{

enum class EGameState
{
    None,
    Merge,
    Fight
};

std::string_view StateName(EGameState InState);

/// The game mode's state; None while the world has no game mode.
EGameState CurrentState(const Engine::World& InWorld);

/// What the screens show; nothing when the world has no screens.
Engine::UiSnapshot InspectScreen(const Engine::World& InWorld);

/// Where InObject shows: a screen element by the centre of its laid-out rectangle, anything else by its
/// projection through the main camera. None when it is not on the screen.
std::optional<glm::vec2> LocateObject(const Engine::World& InWorld, const Engine::Object& InObject);
/// Where a point of the world shows through the main camera; none when it is behind the camera.
std::optional<glm::vec2> LocateWorldPoint(const Engine::World& InWorld, const glm::vec3& InPoint);
/// The centre of the enabled control called InName as the screens show it; none while none shows.
std::optional<glm::vec2> LocateEnabledControl(const Engine::World& InWorld, std::string_view InName);

/// The advertisement card over the game, while one is open.
std::optional<Platform::OfflineAds::CardState> ShownAdCard(const Engine::World& InWorld);

/// The topmost screen element that takes a touch at InPixel: a control, a panel or a blocker; none when a touch
/// there reaches the world.
const Engine::Object* ScreenObjectAt(const Engine::World& InWorld, glm::vec2 InPixel);

/// One line of JSON: "state", "labels" (the visible texts) and "controls" (each "name", "rect" as
/// [x, y, width, height] in pixels, "enabled").
std::string DumpLine(const Engine::World& InWorld);

/// The pixel a player would touch for InTarget in a frame of InFrame pixels: a pixel as given, a control's or
/// screen element's centre, or a world object's projection through the main camera. None, with the reason in
/// OutError, when the target is not on the screen.
std::optional<glm::vec2> Locate(const Engine::World& InWorld, const Target& InTarget, glm::ivec2 InFrame,
                                std::string& OutError);

} // namespace KelvarnPilot
