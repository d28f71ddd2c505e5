#pragma once
// The device's analytics services: one that takes named events with parameters and a user profile, one that
// takes advertisement revenue once its dependencies are checked, and the attribution service.
// - Parameters keep their order.
// - The dependency check may call back on another thread; everything else is called on the main thread.

#include "engine/core/OrderedMap.h"

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Device
{

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsParams = OrderedMap<std::string, AnalyticsValue>;

/// The text of a parameter's value, as logs show it.
inline std::string AnalyticsValueText(const AnalyticsValue& InValue)
{
    return std::visit([](const auto& InHeld) { return fmt::format("{}", InHeld); }, InValue);
}

class AnalyticsSdk
{
public:
    virtual ~AnalyticsSdk() = default;
    virtual void ReportEvent(const std::string& InName, const AnalyticsParams& InParams) = 0;
    /// Sends the events held back so far at once.
    virtual void SendEventsBuffer() = 0;
    virtual void SetProfileAttribute(const std::string& InName, const std::string& InValue) = 0;
    virtual void ReportUserProfile() = 0;
};

enum class EDependencyStatus : std::uint8_t
{
    Available,
    Missing,
    UpdateRequired,
    Disabled,
    Other
};

inline std::string_view DependencyStatusName(EDependencyStatus InStatus)
{
    switch (InStatus)
    {
    case EDependencyStatus::Available:
        return "Available";
    case EDependencyStatus::Missing:
        return "Missing";
    case EDependencyStatus::UpdateRequired:
        return "UpdateRequired";
    case EDependencyStatus::Disabled:
        return "Disabled";
    case EDependencyStatus::Other:
        break;
    }
    return "Other";
}

class RevenueAnalytics
{
public:
    using CheckDone = std::function<void(EDependencyStatus)>;

    virtual ~RevenueAnalytics() = default;
    /// Checks, and where it can fixes, what the service needs; InDone may run on another thread.
    virtual void CheckAndFixDependencies(CheckDone InDone) = 0;
    virtual void SetCollectionEnabled(bool bInEnabled) = 0;
    virtual void LogEvent(const std::string& InName, const AnalyticsParams& InParams) = 0;
};

class Attribution
{
public:
    virtual ~Attribution() = default;
    virtual void SetDebug(bool bInDebug) = 0;
    virtual void Init(const std::string& InDevKey, const std::string& InAppId) = 0;
    virtual void Start() = 0;
};

} // namespace Engine::Device
