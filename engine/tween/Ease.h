#pragma once
// Easing curves: each maps the share of a tween's time that has passed, 0 to 1, to the share of its change.
// Every curve gives exactly 0 at 0 and exactly 1 at 1; Back and Elastic overshoot in between.
// The names are the ones content files use for a designer-set ease.

#include <functional>
#include <optional>
#include <string_view>

namespace Engine
{

/// After Linear, families of three in the order In, Out, InOut; the curves are found by that order.
enum class EEase
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

inline constexpr int EaseKindCount = static_cast<int>(EEase::InOutBounce) + 1;

/// A curve of one's own: the same contract as the built-in ones, 0 at 0 and 1 at 1.
using EaseFunction = std::function<float(float)>;

/// The eased share for InT, which is clamped to [0, 1].
float ApplyEase(EEase InEase, float InT);

/// "OutBack" and the like.
std::string_view EaseName(EEase InEase);
std::optional<EEase> EaseFromName(std::string_view InName);

} // namespace Engine
