#pragma once
// A running world for the publisher's services: the framework test world, its wall clock on a zone with
// summer time (UTC+1, and UTC+2 from 2026-03-29 01:00 UTC to 2026-10-25 01:00 UTC), the offline services
// writing into a fresh data folder, and a way to let frames pass.

#include "framework/FrameworkWorld.h"
#include "platform/TempFolder.h"

#include "engine/core/DateTime.h"
#include "engine/device/AppLifecycle.h"
#include "engine/device/Clock.h"
#include "platform/offline/OfflineAds.h"
#include "platform/offline/OfflineServices.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace ServicesTest
{

/// A hand-stepped wall clock in a zone with summer time.
class SummerTimeClock final : public Engine::Device::Clock
{
public:
    static constexpr std::int64_t SummerStarts = 1774746000ll * 1000000; // 2026-03-29 01:00 UTC
    static constexpr std::int64_t SummerEnds = 1792890000ll * 1000000;   // 2026-10-25 01:00 UTC

    std::int64_t UtcNowMicros() override { return NowMicros; }
    int UtcOffsetSeconds(std::int64_t InUtcMicros) override
    {
        return InUtcMicros >= SummerStarts && InUtcMicros < SummerEnds ? 7200 : 3600;
    }

    /// Sets the clock to a local time of the zone.
    void SetLocal(int InYear, int InMonth, int InDay, int InHour, int InMinute)
    {
        const Engine::DateTime Local =
            *Engine::DateTime::FromParts(InYear, InMonth, InDay, InHour, InMinute, 0, Engine::EDateTimeKind::Local);
        NowMicros = Local.UnixMicros();
    }
    void Advance(double InSeconds) { NowMicros += static_cast<std::int64_t>(InSeconds * 1e6); }

    std::int64_t NowMicros = 1780315200ll * 1000000;
};

class ServicesWorld : public TambloTest::FrameworkWorld
{
protected:
    void SetUp() override
    {
        FrameworkWorld::SetUp();
        W->SetService<Engine::Device::Clock>(Clock);
        App = &W->SetService(std::make_shared<Engine::Device::AppLifecycle>());
    }

    /// Installs the offline services with the ad options in InOptions (settings-like texts).
    Platform::OfflineAds& InstallOffline(nlohmann::json InOptions = nlohmann::json::object())
    {
        const auto Lookup = [InOptions](std::string_view InName) -> std::optional<std::string>
        {
            auto It = InOptions.find(std::string(InName));
            return It == InOptions.end() ? std::nullopt : std::optional<std::string>(It->get<std::string>());
        };
        Platform::OfflineAdOptions::Fault Fault;
        return Platform::OfflineServices::Install(*W, Data.Path(), *Platform::OfflineAdOptions::Read(Lookup, Fault));
    }

    void Frames(int InCount, float InSeconds = 1.0f / 60)
    {
        for (int I = 0; I < InCount; ++I)
            W->Step(InSeconds);
    }
    /// Steps until InDone holds; false when it does not within InMaxFrames.
    bool FramesUntil(const std::function<bool()>& InDone, int InMaxFrames = 2000)
    {
        for (int I = 0; I < InMaxFrames; ++I)
        {
            if (InDone())
                return true;
            W->Step(1.0f / 60);
        }
        return InDone();
    }

    std::vector<std::string> Warnings() const { return LinesAt(Engine::ELogLevel::Warning); }

    /// Each line of a JSON-lines file in the data folder.
    std::vector<nlohmann::ordered_json> JsonLines(const std::string& InName) const
    {
        std::vector<nlohmann::ordered_json> Read;
        std::ifstream In(Data.File(InName));
        for (std::string Line; std::getline(In, Line);)
            Read.push_back(nlohmann::ordered_json::parse(Line));
        return Read;
    }
    nlohmann::ordered_json JsonFile(const std::string& InName) const
    {
        return nlohmann::ordered_json::parse(Testing::ReadBytes(Data.File(InName)));
    }

    Testing::TempFolder Data;
    std::shared_ptr<SummerTimeClock> Clock = std::make_shared<SummerTimeClock>();
    Engine::Device::AppLifecycle* App = nullptr;
};

} // namespace ServicesTest
