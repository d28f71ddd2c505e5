#pragma once
// The device's advertising mediation service: banners, interstitials and rewarded advertisements by
// advertising unit id, the user's consent, targeting keywords and a debugger.
// - Every event is raised on the main thread, never inside the call that caused it.
// - A full-screen advertisement is loaded, then shown once; showing ends with Hidden, or with DisplayFailed
//   when it could not be shown. A rewarded one raises ReceivedReward before Hidden when it was watched through.
// - Revenue is in US dollars; an impression that earned nothing reports 0.

#include "engine/core/Event.h"
#include "engine/visual/Rgba.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Device
{

enum class EAdFormat : std::uint8_t
{
    Banner,
    Interstitial,
    Rewarded,
    MediumRectangle
};

enum class EBannerPosition : std::uint8_t
{
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// What the service tells about one advertisement.
struct AdRecord
{
    std::string AdUnitId;
    EAdFormat Format = EAdFormat::Rewarded;
    std::string NetworkName;
    std::string Placement;
    std::string CreativeId;
    double Revenue = 0.0;
};

struct AdError
{
    int Code = 0;
    std::string CodeName;
    std::string Message;
    std::string LoadFailureInfo;
};

struct AdReward
{
    std::string Label;
    int Amount = 0;
};

/// The events of one full-screen format.
struct FullscreenAdEvents
{
    Event<const std::string&, const AdRecord&> Loaded;
    Event<const std::string&, const AdError&> LoadFailed;
    Event<const std::string&, const AdRecord&> Displayed;
    Event<const std::string&, const AdError&, const AdRecord&> DisplayFailed;
    Event<const std::string&, const AdRecord&> Hidden;
    Event<const std::string&, const AdReward&, const AdRecord&> ReceivedReward; // rewarded only
    Event<const std::string&, const AdRecord&> RevenuePaid;
};

struct BannerAdEvents
{
    Event<const std::string&, const AdRecord&> Loaded;
    Event<const std::string&, const AdError&> LoadFailed;
    Event<const std::string&, const AdRecord&> RevenuePaid;
};

class AdMediation
{
public:
    virtual ~AdMediation() = default;

    FullscreenAdEvents Rewarded;
    FullscreenAdEvents Interstitial;
    BannerAdEvents Banner;
    Event<const std::string&, const AdRecord&> MediumRectangleRevenuePaid;
    /// Raised once, when the service has started.
    Event<> Started;

    virtual void SetSdkKey(const std::string& InKey) = 0;
    /// Starts the service; Started follows.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetVerboseLogging(bool bInVerbose) = 0;
    virtual void SetHasUserConsent(bool bInConsent) = 0;
    virtual void SetTargetingKeywords(std::vector<std::string> InKeywords) = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void CreateBanner(const std::string& InUnitId, EBannerPosition InPosition) = 0;
    virtual void SetBannerBackgroundColor(const std::string& InUnitId, const Rgba& InColor) = 0;
    virtual void UpdateBannerPosition(const std::string& InUnitId, EBannerPosition InPosition) = 0;
    virtual void ShowBanner(const std::string& InUnitId) = 0;
    virtual void HideBanner(const std::string& InUnitId) = 0;

    /// Interstitial or rewarded.
    virtual void LoadAd(EAdFormat InFormat, const std::string& InUnitId) = 0;
    virtual bool IsAdReady(EAdFormat InFormat, const std::string& InUnitId) const = 0;
    virtual void ShowAd(EAdFormat InFormat, const std::string& InUnitId, const std::string& InPlacement) = 0;
};

} // namespace Engine::Device
