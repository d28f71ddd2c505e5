#pragma once
// Content files of one kind (model rigs, gear sets, animator controllers), read by address on first use and
// shared by everything that names them, for as long as the world lives. A file that cannot be read or
// parsed is logged once, with the file and the path in it, and stays missing.
//
// T supplies   static std::optional<T> Parse(std::string_view InText, const std::string& InFile,
//                                             std::vector<std::string>& OutErrors);
// The reader turns an address into text; by default the address is a file path. The asset catalogue
// installs its own.

#include "engine/assets/Catalogue.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

template <class T>
class ContentCache
{
public:
    using Reader = std::function<std::optional<std::string>(const std::string& InAddress)>;

    /// The world's cache of this kind, made on first use.
    static ContentCache& Of(World& InWorld)
    {
        if (ContentCache* Existing = InWorld.Service<ContentCache>())
            return *Existing;
        return InWorld.SetService(std::make_shared<ContentCache>());
    }

    void SetReader(Reader InReader) { Read = std::move(InReader); }

    /// The content at InAddress, or none when it is missing or broken.
    std::shared_ptr<const T> Find(const std::string& InAddress)
    {
        if (auto It = Loaded.find(InAddress); It != Loaded.end())
            return It->second;
        std::shared_ptr<const T> Made = Load(InAddress);
        Loaded.emplace(InAddress, Made);
        return Made;
    }

    /// Puts content made in code under InAddress, replacing what was there.
    void Add(const std::string& InAddress, T InContent)
    {
        Loaded[InAddress] = std::make_shared<const T>(std::move(InContent));
    }

private:
    std::shared_ptr<const T> Load(const std::string& InAddress) const
    {
        const std::optional<std::string> Text = Read ? Read(InAddress) : ReadWholeFile(InAddress);
        if (!Text)
        {
            Log::Error(fmt::format("Unable to read {}", InAddress));
            return nullptr;
        }
        std::vector<std::string> Errors;
        std::optional<T> Parsed = T::Parse(*Text, InAddress, Errors);
        if (Catalogue* Assets = Catalogue::Current())
            Assets->ReportFaults(Errors);
        else
            for (const std::string& E : Errors)
                Log::Error(E);
        if (!Parsed || !Errors.empty())
            return nullptr;
        return std::make_shared<const T>(std::move(*Parsed));
    }

    std::unordered_map<std::string, std::shared_ptr<const T>> Loaded;
    Reader Read;
};

} // namespace Engine
