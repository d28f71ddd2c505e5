/*
 * Sends GET and POST requests to the server chosen by ServerType and reports the outcome through a
 * callback or a shared ResponseData. Both verbs run through Request, which may first wait for
 * RetrieveToken to load the token from the settings. SaveToken keeps a token only together with
 * the end time read from its payload, so the two members change as a pair. The addresses are read
 * in OnCreate, which must therefore run before the first request.
 */
#include "framework/net/ServerConnection.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/net/HttpCall.h"
#include "framework/persistence/Base64.h"

#include <algorithm>

template std::string
Engine::ToJsonText<Tamblo::ServerConnection::TokenPayload>(const Tamblo::ServerConnection::TokenPayload&);
template std::optional<std::string>
Engine::FromJsonText<Tamblo::ServerConnection::TokenPayload>(std::string_view, Tamblo::ServerConnection::TokenPayload&);

namespace Tamblo
{
namespace
{
std::string SettingOrEmpty(std::string_view InName)
{
    // Missing settings and a missing entry both end as empty text, so callers cannot tell them
    // apart.
    const Settings* Held = Settings::Current();
    return Held ? Held->GetString(InName).value_or(std::string()) : std::string();
}

/// The bytes of a Base64url segment, which carries no padding.
std::optional<std::string> DecodeBase64Url(std::string_view InSegment)
{
    std::string Text(InSegment);
    // These characters belong to standard Base64 or its padding. They must be refused before the
    // replacements below, after which a wrong '+' would look the same as a translated '-'.
    if (Text.find_first_of("+/=") != std::string::npos)
        return std::nullopt;
    std::replace(Text.begin(), Text.end(), '-', '+');
    std::replace(Text.begin(), Text.end(), '_', '/');
    // Fills up to a multiple of four: 6 characters get two '=', while 8 get none, thanks to the
    // outer remainder.
    Text.append((4 - Text.size() % 4) % 4, '=');
    const std::optional<std::vector<unsigned char>> Bytes = Base64::Decode(Text);
    if (!Bytes)
        return std::nullopt;
    return std::string(Bytes->begin(), Bytes->end());
}
} // namespace

std::string ServerConnection::ResponseData::ToString() const
{
    return fmt::format("IsNetworkError: {}, Data: {}", IsNetworkError ? "True" : "False", Data);
}

void ServerConnection::TokenPayload::Describe(Engine::Fields<TokenPayload>& InFields)
{
    // The name must stay as it is, since it is the key in the token's JSON: the standard claim for
    // the expiry, in seconds since the Unix epoch.
    InFields.Add("exp", &TokenPayload::exp);
}

void ServerConnection::Describe(Engine::Fields<ServerConnection>& InFields)
{
    InFields.Add("ServerType", &ServerConnection::ServerType)
        .Add("REQUEST_TIMEOUT", &ServerConnection::REQUEST_TIMEOUT);
}

void ServerConnection::OnCreate()
{
    LOCAL_SERVER_URL = SettingOrEmpty("LocalServerUrl");
    DEVELOPMENT_SERVER_URL = SettingOrEmpty("DevelopmentServerUrl");
    RELEASE_SERVER_URL = SettingOrEmpty("ReleaseServerUrl");
}

std::string ServerConnection::SERVER_URL() const
{
    switch (ServerType)
    {
    case EServerType::LOCAL:
        return LOCAL_SERVER_URL;
    case EServerType::DEVELOPMENT:
        return DEVELOPMENT_SERVER_URL;
    case EServerType::RELEASE:
        return RELEASE_SERVER_URL;
    case EServerType::OFFLINE:
        // Offline has no address. Request returns before asking for one, so the empty text is not
        // used there.
        break;
    }
    return {};
}

Engine::Routine ServerConnection::GetRequest(std::string InUri, std::string InApiVersion, bool bInSendToken,
                                             RequestResultCallback InCallback, std::shared_ptr<ResponseData> InResponse)
{
    // A GET passes no body, and Request would ignore one for this verb anyway.
    return Request(EVerb::Get, std::move(InUri), std::move(InApiVersion), std::nullopt, bInSendToken,
                   std::move(InCallback), std::move(InResponse));
}

Engine::Routine ServerConnection::PostRequest(std::string InUri, std::string InApiVersion,
                                              std::optional<std::string> InJson, bool bInSendToken,
                                              RequestResultCallback InCallback,
                                              std::shared_ptr<ResponseData> InResponse)
{
    return Request(EVerb::Post, std::move(InUri), std::move(InApiVersion), std::move(InJson), bInSendToken,
                   std::move(InCallback), std::move(InResponse));
}

Engine::Routine ServerConnection::Request(EVerb InVerb, std::string InUri, std::string InApiVersion,
                                          std::optional<std::string> InJson, bool bInSendToken,
                                          RequestResultCallback InCallback, std::shared_ptr<ResponseData> InResponse)
{
    // Offline ends the routine at once: the callback is not called and InResponse stays untouched.
    if (ServerType == EServerType::OFFLINE)
        co_return;

    Engine::Device::HttpRequest Outgoing;
    // The two parts are joined as they are, so the slash between them must come from the setting
    // or from InUri.
    Outgoing.Url = SERVER_URL() + InUri;
    Outgoing.Method = InVerb == EVerb::Get ? Engine::Device::EHttpMethod::Get : Engine::Device::EHttpMethod::Post;
    // An empty string still counts as a body; only nullopt means none.
    const bool bHasBody = InVerb == EVerb::Post && InJson.has_value();
    if (bHasBody)
    {
        Outgoing.Body = std::move(*InJson);
        Outgoing.Headers.emplace_back("Content-Type", "application/json");
    }
    // A POST without a body goes without a token.
    if (bInSendToken && (InVerb == EVerb::Get || bHasBody))
    {
        // This wait takes at least one frame, even when a token is already held.
        co_await RetrieveToken();
        // Without a token the request is not sent at all, and neither the callback nor InResponse
        // hears of it.
        if (!Token || Token->empty())
            co_return;
        Outgoing.Headers.emplace_back("Authorization", "Bearer " + *Token);
    }
    Outgoing.TimeoutSeconds = REQUEST_TIMEOUT;
    Outgoing.Headers.emplace_back("api-version", std::move(InApiVersion));

    const Engine::Device::HttpResponse Answer = co_await Net::Send(std::move(Outgoing));
    // Set before the outcome is examined, so the caller gets the status for failures too, and also
    // when a callback takes the body.
    if (InResponse)
        InResponse->StatusCode = Answer.StatusCode;

    switch (Answer.Result)
    {
    case Engine::Device::EHttpResult::Success:
        // The callback takes precedence: when both are given, Data stays unfilled and the body
        // goes to the callback alone.
        if (InCallback)
            InCallback(Answer.Body);
        else if (InResponse)
            InResponse->Data = Answer.Body;
        co_return;
    case Engine::Device::EHttpResult::ConnectionError:
        Engine::Log::Warning(fmt::format("Can't connect to the server: Error: {} uri = {}", Answer.Error, InUri));
        // Here nullopt tells the callback that there was no connection, as opposed to an empty
        // body from a successful answer.
        if (InCallback)
            InCallback(std::nullopt);
        else if (InResponse)
            InResponse->IsNetworkError = true;
        co_return;
    // In these two cases the callback is not called and IsNetworkError is not set; StatusCode is
    // the only trace the caller gets.
    case Engine::Device::EHttpResult::ProtocolError:
    case Engine::Device::EHttpResult::DataProcessingError:
        Engine::Log::Warning(
            fmt::format("{} request error. Error: {}", InVerb == EVerb::Get ? "Get" : "Post", Answer.Error));
        co_return;
    }
}

Engine::Routine ServerConnection::RetrieveToken()
{
    co_await Engine::NextFrame();
    // The expired token is dropped before the setting is read, so it does not survive when no
    // token is configured.
    if (Engine::DateTime::Now() >= TokenEndTime)
    {
        Token.reset();
        TokenEndTime = Engine::DateTime();
    }
    // Runs on each call, not only after expiry, so the token in use follows the setting.
    if (std::optional<std::string> Configured = Settings::Required("GameServerToken"))
        SaveToken(std::move(*Configured));
}

Engine::Routine ServerConnection::Ping(std::function<void(bool)> InDone)
{
    const std::string Url = SettingOrEmpty("ConnectivityCheckUrl");
    // Waits for the probe without holding up the frame; InDone is called for either result, after
    // the warning.
    const bool bOnline = co_await Net::ProbeConnection(Url, PingTimeoutSeconds);
    if (!bOnline)
        Engine::Log::Warning("Some problem with connection.");
    if (InDone)
        InDone(bOnline);
}

void ServerConnection::SaveToken(std::string InTokenBase64Str)
{
    // The end time is read before the text is moved into Token below, as the move may leave the
    // parameter empty.
    const std::optional<Engine::DateTime> End = ReadTokenEnd(InTokenBase64Str);
    if (!End)
    {
        // The text of a token is a secret: only the fact is logged.
        Engine::Log::Error("The game-server token cannot be read; no token is used.");
        // The earlier token goes as well, so an unreadable one does not leave the old one in use.
        Token.reset();
        TokenEndTime = Engine::DateTime();
        return;
    }
    Token = std::move(InTokenBase64Str);
    TokenEndTime = *End;
}

std::optional<Engine::DateTime> ServerConnection::ReadTokenEnd(std::string_view InToken)
{
    const std::size_t First = InToken.find('.');
    // The check for npos comes first because npos + 1 wraps to 0 and would start the search again
    // from the beginning.
    const std::size_t Second = First == std::string_view::npos ? First : InToken.find('.', First + 1);
    // Exactly two dots are required, for the three segments of a signed token. The header check
    // belongs here because Request later puts the text unchanged into the Authorization header.
    if (Second == std::string_view::npos || InToken.find('.', Second + 1) != std::string_view::npos ||
        !Engine::Device::IsSafeHeaderText(InToken))
        return std::nullopt;
    // In "aa.bbb.cc" the dots are at 2 and 6, so the segment starts at 3 and has 6 - 2 - 1 = 3
    // characters.
    const std::optional<std::string> Payload = DecodeBase64Url(InToken.substr(First + 1, Second - First - 1));
    if (!Payload)
        return std::nullopt;
    TokenPayload Read;
    // The returned optional holds an error text, so a value means that reading failed.
    if (Engine::FromJsonText(*Payload, Read))
        return std::nullopt;
    // An exp of 3600 is 01:00 UTC on the epoch's first day. The result is turned into local time
    // because RetrieveToken compares it with DateTime::Now().
    return (Engine::DateTime::UnixEpoch() + Engine::TimeSpan::FromSeconds(static_cast<double>(Read.exp))).ToLocalTime();
}

} // namespace Tamblo
