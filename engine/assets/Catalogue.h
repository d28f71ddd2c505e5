#pragma once
// The asset catalogue: a world service that maps each address ("Assets/_Kelvarn/Prefabs/FightUnit.prefab") to
// a file under the assets folder, as assets/catalogue.json lists them, and loads and instantiates what they hold.
// - Templates are loaded once and shared. A broken one is reported, a line for each error naming the file and
//   the path in it, and instantiating it fails.
// - Instantiating builds the whole tree, every field and every reference before the first callback of any of
//   its components, then activates it as the template says.
// - Loads by address from a task keep the promises in AssetLoad.h.
// - The catalogue builds the world's scenes: a scene is the address of a template whose root stands for the
//   scene, its children becoming the top-level objects.

#include "engine/assets/AssetLoad.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
class JsonReader;
class Template;
class TemplateRef;
class World;

class Catalogue
{
public:
    /// Loads asked for in one frame beyond this many wait for the next frame. A fight unit, the most common
    /// load, costs about a quarter of a millisecond: sixteen keep a frame that loads an army within a few
    /// milliseconds, and bring an army of sixty in four frames.
    static constexpr int LoadsPerFrame = 16;
    /// Nor does a frame start another load once it has read this many bytes of files: the game's
    /// configuration and a scene's environment, the heaviest loads, then land in frames of their own.
    static constexpr std::size_t BytesPerFrame = std::size_t{64} * 1024;

    /// Reads InFolder's catalogue.json; a missing or broken one is reported and leaves the catalogue empty.
    Catalogue(World& InWorld, std::filesystem::path InFolder);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    /// Makes InWorld's catalogue over InFolder, with its turn in the task phase and the scene builder.
    static Catalogue& Install(World& InWorld, std::filesystem::path InFolder);
    /// The assets folder of the running program: the first "assets" folder holding a catalogue.json in the
    /// program's folder or up to four folders above it.
    static std::optional<std::filesystem::path> FindFolder();
    static std::optional<std::filesystem::path> FindFolder(const std::filesystem::path& InStart);
    /// The running world's catalogue, or null.
    static Catalogue* Current();

    const std::filesystem::path& Folder() const { return AssetsFolder; }
    bool Has(const std::string& InAddress) const { return Files.contains(InAddress); }
    /// The file, relative to the assets folder, that InAddress names; none when the catalogue lacks it.
    std::optional<std::string> FileOf(const std::string& InAddress) const
    {
        auto Found = Files.find(InAddress);
        return Found == Files.end() ? std::nullopt : std::optional<std::string>(Found->second);
    }

    /// Loads and instantiates the template at InAddress under InParent (none: the top of the scene).
    static InstanceLoad Instantiate(std::string InAddress, Ref<Object> InParent = {}, CancelToken InToken = {});
    /// Loads the bytes of the file at InAddress.
    static FileLoad Load(std::string InAddress, CancelToken InToken = {});

    /// The template at InAddress, loaded now or before; null when it cannot be loaded (reported).
    std::shared_ptr<const Template> LoadTemplate(const std::string& InAddress);
    /// A new instance of a loaded template under InParent, activated as the template says unless told not to
    /// (its root then stays inactive); null when its fields or references are wrong (reported).
    Object* InstantiateNow(const Template& InTemplate, Object* InParent, bool bActivate = true);
    /// The same for a template named by a field; one not yet loaded is loaded first.
    Object* InstantiateNow(const TemplateRef& InTemplate, Object* InParent, bool bActivate = true);
    /// The bytes of the file at InAddress; null when it cannot be read (reported).
    std::shared_ptr<const AssetFile> ReadFile(const std::string& InAddress);

    /// Forgets that the catalogue made InInstance and destroys it at the end of the frame; false when the
    /// catalogue did not make it (it is destroyed all the same).
    bool Release(Object& InInstance);
    bool IsInstance(const Object& InObject) const;
    /// Releases InInstance through its world's catalogue, or only destroys it when there is none.
    static void Drop(Object& InInstance);

    /// Builds the scene at InAddress at the top of the world; false when it cannot (reported).
    bool BuildScene(const std::string& InAddress);

    /// Logs each line as an error and keeps it among the faults: for what reads content beside the catalogue.
    void ReportFaults(const std::vector<std::string>& InLines);
    /// Every fault reported so far, in order, each naming its file and field; a load that failed reported its
    /// root first.
    const std::vector<std::string>& Faults() const { return Reported; }

private:
    friend class Detail::LoadRequest;
    using Lines = std::vector<std::string>;

    void ReadCatalogue();
    std::shared_ptr<const Template> LoadTemplate(const std::string& InAddress, JsonReader* InContext, Lines& OutErrors);
    std::optional<std::string> ReadText(const std::string& InAddress, JsonReader* InContext, Lines& OutErrors);
    std::function<std::shared_ptr<const Template>(const std::string&, JsonReader&)> SourceFor(Lines& OutErrors);
    Object* Build(const Template& InTemplate, Object* InParent);
    void Remember(Object& InInstance);

    void Enqueue(Detail::LoadRequest& InRequest);
    void Dequeue(Detail::LoadRequest& InRequest);
    /// The catalogue's turn in the task phase: true when it completed a load.
    bool Pump();
    /// Starts the counts of loads and bytes over when a new frame has begun.
    void CountFrame();

    World& OwnerWorld;
    std::filesystem::path AssetsFolder;
    std::vector<std::string> Reported;
    std::unordered_map<std::string, std::string> Files;
    std::unordered_map<std::string, std::shared_ptr<const Template>> Templates;
    std::vector<std::string> Loading;
    std::unordered_map<std::uint64_t, Ref<Object>> Instances;
    std::size_t PruneAt = 256;
    std::vector<Detail::LoadRequest*> Queue;
    std::uint64_t CountedFrame = 0;
    int LoadsThisFrame = 0;
    std::size_t BytesThisFrame = 0;
};

} // namespace Engine
