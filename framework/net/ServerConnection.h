#pragma once
// The client of a game server that speaks JSON over HTTPS. A request goes to the base address of the server
// kind followed by its path, with an "api-version" header and, when asked, a bearer token.
// - Requests are frame-stepped routines of this component: they end, and their transfer with them, when it is
//   disabled or destroyed. With the kind OFFLINE nothing is ever sent.
// - The answer reaches the callback when one is given, else the response record; a connection failure gives
//   the callback none. Other failures, error statuses included, are logged and call nothing.
// - The base addresses, the probe address and the token are settings: "LocalServerUrl",
//   "DevelopmentServerUrl", "ReleaseServerUrl", "ConnectivityCheckUrl" and "GameServerToken". A token is a
//   JSON Web Token; one that cannot be read counts as none and is never logged.

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tamblo
{

class ServerConnection : public Engine::Component
{
public:
    enum class EServerType
    {
        OFFLINE = 0,
        LOCAL = 1,
        DEVELOPMENT = 2,
        RELEASE = 3
    };

    /// What a caller may pass in to receive the answer.
    struct ResponseData
    {
        bool IsNetworkError = false;
        std::string Data;
        long StatusCode = 0;

        bool DataReceived() const { return !IsNetworkError && !Data.empty(); }
        std::string ToString() const;
    };

    /// The part of a token that tells when it runs out: seconds since 1970-01-01 00:00 UTC.
    struct TokenPayload
    {
        std::int64_t exp = 0;
        static void Describe(Engine::Fields<TokenPayload>& InFields);
    };

    /// The answer's body, or none when the server could not be reached.
    using RequestResultCallback = std::function<void(std::optional<std::string>)>;

    static constexpr int PingTimeoutSeconds = 3;

    EServerType ServerType = EServerType::OFFLINE;
    std::string LOCAL_SERVER_URL;
    std::string DEVELOPMENT_SERVER_URL;
    std::string RELEASE_SERVER_URL;
    int REQUEST_TIMEOUT = 3;
    std::optional<std::string> Token;
    Engine::DateTime TokenEndTime;

    static void Describe(Engine::Fields<ServerConnection>& InFields);

    /// The base address of the current kind; empty for OFFLINE.
    std::string SERVER_URL() const;

    virtual Engine::Routine GetRequest(std::string InUri, std::string InApiVersion, bool bInSendToken,
                                       RequestResultCallback InCallback, std::shared_ptr<ResponseData> InResponse);
    /// Without a body no token is sent and no content type is set.
    virtual Engine::Routine PostRequest(std::string InUri, std::string InApiVersion, std::optional<std::string> InJson,
                                        bool bInSendToken, RequestResultCallback InCallback,
                                        std::shared_ptr<ResponseData> InResponse);
    /// Drops a token that has run out, then installs the configured one, a frame later.
    virtual Engine::Routine RetrieveToken();

    /// Reports whether the probe address answered within 3 s.
    Engine::Routine Ping(std::function<void(bool)> InDone);

    /// Installs a token and its end time; a token that cannot be read leaves none.
    void SaveToken(std::string InTokenBase64Str);

protected:
    void OnCreate() override;

private:
    enum class EVerb
    {
        Get,
        Post
    };
    Engine::Routine Request(EVerb InVerb, std::string InUri, std::string InApiVersion,
                            std::optional<std::string> InJson, bool bInSendToken, RequestResultCallback InCallback,
                            std::shared_ptr<ResponseData> InResponse);
    static std::optional<Engine::DateTime> ReadTokenEnd(std::string_view InToken);
};

} // namespace Tamblo
