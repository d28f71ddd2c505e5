/*
 * Binds the component classes for advertisements, analytics and notifications to the text names by
 * which content refers to them. RegisterServiceTypes is one flat run of registrations, and none of
 * them uses the result of another.
 */
#include "services/ServiceTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "services/ads/AdButton.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MediationComp.h"
#include "services/ads/ShowBannerExample.h"
#include "services/ads/TermsAndATT.h"
#include "services/ads/UITermsPanel.h"
#include "services/analytics/AdRevenueComp.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AttributionComp.h"
#include "services/analytics/MetricsComp.h"
#include "services/notifications/GameNotificationsManager.h"

namespace Brontel
{

void RegisterServiceTypes()
{
    using Engine::ComponentTypes;
    // Content is matched against the text, so a class can be renamed without touching content as
    // long as this string stays the same.
    ComponentTypes::Register<Quorvel::AdsManager>("AdsManager");
    ComponentTypes::Register<Quorvel::MediationComp>("MediationComp");
    ComponentTypes::Register<Quorvel::TermsAndATT>("TermsAndATT");
    ComponentTypes::Register<Quorvel::UITermsPanel>("UITermsPanel");
    ComponentTypes::Register<Quorvel::AdButton>("AdButton");
    ComponentTypes::Register<Quorvel::ShowBannerExample>("ShowBannerExample");
    // The names carry no namespace: types from Quorvel, BrontelAnalytics and Notifications are
    // told apart by the bare string.
    ComponentTypes::Register<BrontelAnalytics::AnalyticsManager>("AnalyticsManager");
    ComponentTypes::Register<BrontelAnalytics::MetricsComp>("MetricsComp");
    ComponentTypes::Register<BrontelAnalytics::AttributionComp>("AttributionComp");
    ComponentTypes::Register<BrontelAnalytics::AdRevenueComp>("AdRevenueComp");
    ComponentTypes::Register<Notifications::GameNotificationsManager>("GameNotificationsManager");
}

} // namespace Brontel
