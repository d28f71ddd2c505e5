/*
 * Maps addresses to files in the assets folder and makes templates, instances, scenes and raw
 * bytes from them. Direct calls do the work at once; awaited loads sit in Queue until Pump, run by
 * the world's task pump, completes them within a frame's limits on loads and bytes. File contents
 * come through ReadText, which counts the bytes against that limit. Parsed templates are cached by
 * address, and the instances made are remembered by slot and generation so that Release and
 * IsInstance can recognise them.
 */
#include "engine/assets/Catalogue.h"

#include "engine/assets/Template.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateNode.h"
#include "engine/assets/TemplateParser.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr const char* CatalogueFile = "catalogue.json";

/// An address failure is the referencing file's error where a file names the address, the catalogue's otherwise.
void Report(JsonReader* InContext, std::vector<std::string>& OutErrors, const std::string& InReason)
{
    if (InContext)
        InContext->Error(InReason);
    else
        OutErrors.push_back(fmt::format("{}: {}", CatalogueFile, InReason));
}

/// "Assets/Prefabs/FightUnit.prefab" gives "FightUnit".
std::string DefaultName(const std::string& InAddress)
{
    const std::size_t Slash = InAddress.rfind('/');
    std::string Name = Slash == std::string::npos ? InAddress : InAddress.substr(Slash + 1);
    // A dot in first place is part of the name, so ".prefab" stays whole. Only the last ending
    // goes: "Unit.big.prefab" gives "Unit.big".
    if (const std::size_t Dot = Name.rfind('.'); Dot != std::string::npos && Dot > 0)
        Name.resize(Dot);
    return Name;
}

// Looks at whole path parts, so "a..b/c" passes, while "a/../b" is refused even though it would
// end up inside the folder.
bool IsInside(const std::filesystem::path& InRelative)
{
    if (InRelative.empty() || InRelative.is_absolute())
        return false;
    return std::none_of(InRelative.begin(), InRelative.end(), [](const auto& InPart) { return InPart == ".."; });
}

// Slot in the upper 32 bits, generation in the lower: slot 3, generation 2 gives 12884901890. The
// generation keeps a later object in the same slot from passing for the earlier one.
std::uint64_t KeyOf(const Object& InObject)
{
    return (static_cast<std::uint64_t>(InObject.SlotIndex()) << 32) | InObject.SlotGeneration();
}
} // namespace

Catalogue::Catalogue(World& InWorld, std::filesystem::path InFolder)
    : OwnerWorld(InWorld), AssetsFolder(std::move(InFolder))
{
    ReadCatalogue();
}

Catalogue::~Catalogue()
{
    // Requests may outlive the catalogue in their tasks' frames. Clearing QueuedIn keeps their
    // destructors from calling Dequeue on a catalogue that is gone.
    for (Detail::LoadRequest* Request : Queue)
        if (Request)
            Request->QueuedIn = nullptr;
}

Catalogue& Catalogue::Install(World& InWorld, std::filesystem::path InFolder)
{
    auto Made = std::make_shared<Catalogue>(InWorld, std::move(InFolder));
    // The world may replace its catalogue; the old one's turn and builder then do nothing.
    std::weak_ptr<Catalogue> Weak = Made;
    InWorld.Tasks().AddPump(
        [Weak]
        {
            // Live holds a share until the call returns, so a catalogue replaced during its own
            // turn is not destroyed while it runs.
            std::shared_ptr<Catalogue> Live = Weak.lock();
            return Live && Live->Pump();
        });
    InWorld.SetSceneBuilder(
        [Weak](World&, const std::string& InAddress)
        {
            std::shared_ptr<Catalogue> Live = Weak.lock();
            return Live && Live->BuildScene(InAddress);
        });
    return InWorld.SetService(std::move(Made));
}

std::optional<std::filesystem::path> Catalogue::FindFolder()
{
    std::error_code Failure;
    // On Linux this link names the running program's file, so the search does not depend on the
    // working directory.
    const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Failure);
    if (Failure)
        return std::nullopt;
    return FindFolder(Program.parent_path());
}

std::optional<std::filesystem::path> Catalogue::FindFolder(const std::filesystem::path& InStart)
{
    std::filesystem::path Folder = InStart;
    // Tries the start folder and up to four above it. From /game/build/bin it looks in
    // /game/build/bin/assets, /game/build/assets, /game/assets and /assets, then stops, as the
    // root is its own parent.
    for (int Level = 0; Level <= 4; ++Level)
    {
        // With an error code, a folder that cannot be examined counts as no match instead of
        // throwing.
        std::error_code Failure;
        if (std::filesystem::is_regular_file(Folder / "assets" / CatalogueFile, Failure))
            return Folder / "assets";
        if (!Folder.has_parent_path() || Folder.parent_path() == Folder)
            break;
        Folder = Folder.parent_path();
    }
    return std::nullopt;
}

Catalogue* Catalogue::Current()
{
    World* Running = World::Current();
    return Running ? Running->Service<Catalogue>() : nullptr;
}

// Faulty entries are reported and skipped while the good ones stay usable. If the file is missing
// or is not a JSON object, Files stays empty and every address fails later in ReadText.
void Catalogue::ReadCatalogue()
{
    const std::optional<std::string> Text = ReadWholeFile(AssetsFolder / CatalogueFile);
    if (!Text)
    {
        Log::Error(fmt::format("{}: the assets folder has no catalogue", CatalogueFile));
        return;
    }
    // The false turns exceptions off: bad text gives a discarded value, tested below.
    const Json Entries = Json::parse(*Text, nullptr, false);
    JsonReader Reader(CatalogueFile, true);
    if (Entries.is_discarded())
        Reader.Error("the file is not JSON");
    else if (!Entries.is_object())
        Detail::WrongType(Entries, Reader, "an object");
    else
        for (auto It = Entries.begin(); It != Entries.end(); ++It)
        {
            auto Scope = Reader.Enter(It.key());
            std::string File;
            if (!ReadJson(*It, File, Reader))
                continue;
            if (!IsInside(File))
            {
                Reader.Error("the file must be a relative path inside the assets folder");
                continue;
            }
            Files[It.key()] = File;
        }
    ReportFaults(Reader.ErrorList());
}

InstanceLoad Catalogue::Instantiate(std::string InAddress, Ref<Object> InParent, CancelToken InToken)
{
    return InstanceLoad(std::move(InAddress), InParent, std::move(InToken));
}

FileLoad Catalogue::Load(std::string InAddress, CancelToken InToken)
{
    return FileLoad(std::move(InAddress), std::move(InToken));
}

std::optional<std::string> Catalogue::ReadText(const std::string& InAddress, JsonReader* InContext, Lines& OutErrors)
{
    auto File = Files.find(InAddress);
    if (File == Files.end())
    {
        Report(InContext, OutErrors, fmt::format("no asset at the address \"{}\"", InAddress));
        return std::nullopt;
    }
    std::optional<std::string> Text = ReadWholeFile(AssetsFolder / File->second);
    if (!Text)
        Report(InContext, OutErrors, fmt::format("no file \"{}\" for the address \"{}\"", File->second, InAddress));
    // Called before adding, so the first read of a new frame starts from zero and Pump, running
    // later in that frame, does not wipe the count.
    CountFrame();
    BytesThisFrame += Text ? Text->size() : 0;
    return Text;
}

void Catalogue::ReportFaults(const Lines& InLines)
{
    for (const std::string& Line : InLines)
    {
        Log::Error(Line);
        Reported.push_back(Line);
    }
}

std::shared_ptr<const Template> Catalogue::LoadTemplate(const std::string& InAddress)
{
    Lines Errors;
    std::shared_ptr<const Template> Loaded = LoadTemplate(InAddress, nullptr, Errors);
    ReportFaults(Errors);
    return Loaded;
}

// Calls itself through the parser: a template that refers to another asks the SourceFor callback,
// which comes back here. A failed template is not cached, so the next request reads the file
// again.
std::shared_ptr<const Template> Catalogue::LoadTemplate(const std::string& InAddress, JsonReader* InContext,
                                                        Lines& OutErrors)
{
    if (auto Cached = Templates.find(InAddress); Cached != Templates.end())
        return Cached->second;
    // Loading lists the addresses being parsed right now, outermost first. If A extends B and B
    // extends A, the list is A, B when A is asked for again, and the recursion ends here.
    if (std::find(Loading.begin(), Loading.end(), InAddress) != Loading.end())
    {
        Report(InContext, OutErrors, fmt::format("\"{}\" extends itself", InAddress));
        return nullptr;
    }
    const std::optional<std::string> Text = ReadText(InAddress, InContext, OutErrors);
    if (!Text)
        return nullptr;
    // ReadText has found the address in Files, so at cannot throw.
    const std::string& File = Files.at(InAddress);

    std::unique_ptr<Detail::TemplateNode> Root;
    try
    {
        const Json Document = Json::parse(*Text);
        // Pushed only after Json::parse has succeeded, so text that is not JSON leaves no entry
        // behind.
        Loading.push_back(InAddress);
        Root = Detail::ParseTemplate(Document, File, DefaultName(InAddress), SourceFor(OutErrors), OutErrors);
        Loading.pop_back();
    }
    catch (const Json::parse_error& Failure)
    {
        // "[json.exception.parse_error.101] parse error at line 1, ..." without its tag.
        const std::string What = Failure.what();
        const std::size_t Tag = What.find("] ");
        OutErrors.push_back(fmt::format("{}: {}", File, Tag == std::string::npos ? What : What.substr(Tag + 2)));
    }
    if (!Root)
    {
        // The details are already in OutErrors; this adds an error at the place in the other file
        // that refers to the template.
        if (InContext)
            InContext->Error(fmt::format("the template \"{}\" has errors", InAddress));
        return nullptr;
    }
    auto Made = std::make_shared<const Template>(InAddress, std::move(Root));
    Templates.emplace(InAddress, Made);
    return Made;
}

Detail::TemplateSource Catalogue::SourceFor(Lines& OutErrors)
{
    // The callback keeps a reference to OutErrors, so it must not be used after that list is gone.
    // Build and BuildScene pass a local list and use the callback only within their own call.
    return [this, &OutErrors](const std::string& InAddress, JsonReader& InReader)
    { return LoadTemplate(InAddress, &InReader, OutErrors); };
}

Object* Catalogue::Build(const Template& InTemplate, Object* InParent)
{
    Lines Errors;
    Object* Root = Detail::BuildTemplate(OwnerWorld, InTemplate, InParent, SourceFor(Errors), Errors);
    ReportFaults(Errors);
    return Root;
}

Object* Catalogue::InstantiateNow(const Template& InTemplate, Object* InParent, bool bActivate)
{
    Object* Root = Build(InTemplate, InParent);
    if (!Root)
        return nullptr;
    // Remembered before it is activated, so code that runs on activation already finds it with
    // IsInstance.
    Remember(*Root);
    if (bActivate && InTemplate.IsActive())
        Root->SetActive(true);
    return Root;
}

Object* Catalogue::InstantiateNow(const TemplateRef& InTemplate, Object* InParent, bool bActivate)
{
    // A reference that already holds its template needs no lookup; otherwise its address is loaded
    // now, outside the queue.
    if (const Template* Loaded = InTemplate.Get())
        return InstantiateNow(*Loaded, InParent, bActivate);
    if (InTemplate.Address().empty())
    {
        Log::Error("No template to instantiate");
        return nullptr;
    }
    std::shared_ptr<const Template> Loaded = LoadTemplate(InTemplate.Address());
    return Loaded ? InstantiateNow(*Loaded, InParent, bActivate) : nullptr;
}

std::shared_ptr<const AssetFile> Catalogue::ReadFile(const std::string& InAddress)
{
    Lines Errors;
    std::optional<std::string> Bytes = ReadText(InAddress, nullptr, Errors);
    ReportFaults(Errors);
    if (!Bytes)
        return nullptr;
    return std::make_shared<const AssetFile>(AssetFile{InAddress, std::move(*Bytes)});
}

void Catalogue::Remember(Object& InInstance)
{
    // Instances destroyed by other means than Release leave dead entries, which are swept out
    // here. The next sweep waits until the map is twice what survived, and at least 256: 100 left
    // gives 256, 300 left gives 600. That keeps sweeps rare as the map grows.
    if (Instances.size() >= PruneAt)
    {
        std::erase_if(Instances, [](const auto& InEntry) { return !InEntry.second; });
        PruneAt = std::max<std::size_t>(256, Instances.size() * 2);
    }
    Instances[KeyOf(InInstance)] = Ref<Object>(InInstance);
}

bool Catalogue::Release(Object& InInstance)
{
    // The key is read from the object, so this comes before Destroy. The object is destroyed
    // either way; the result only tells whether this catalogue had made it.
    const bool bMade = Instances.erase(KeyOf(InInstance)) > 0;
    InInstance.Destroy();
    return bMade;
}

bool Catalogue::IsInstance(const Object& InObject) const
{
    auto It = Instances.find(KeyOf(InObject));
    return It != Instances.end() && It->second.Get() == &InObject;
}

// Finds the catalogue through the object's own world, so a load that is ending needs no pointer to
// one.
void Catalogue::Drop(Object& InInstance)
{
    if (Catalogue* Owner = InInstance.GetWorld().Service<Catalogue>())
        Owner->Release(InInstance);
    else
        InInstance.Destroy();
}

bool Catalogue::BuildScene(const std::string& InAddress)
{
    std::shared_ptr<const Template> Scene = LoadTemplate(InAddress);
    if (!Scene)
        return false;
    if (!Scene->Root().Components.empty())
    {
        Log::Error(fmt::format("{}: /Components: a scene's root holds no components", Files.at(InAddress)));
        return false;
    }
    Lines Errors;
    const std::vector<Object*> Tops = Detail::BuildScene(OwnerWorld, *Scene, SourceFor(Errors), Errors);
    ReportFaults(Errors);
    // Errors alone do not fail a scene: if at least one top object was built, it goes on with
    // those. A scene with no children and no errors counts as built.
    if (Tops.empty() && !Errors.empty())
        return false;
    // All are in place before the first is activated, so each one's first callbacks find the others.
    const std::vector<Detail::TemplateNode>& Nodes = Scene->Root().Children;
    for (std::size_t I = 0; I < Tops.size(); ++I)
        Tops[I]->SetActive(Nodes[I].bActive);
    return true;
}

void Catalogue::Enqueue(Detail::LoadRequest& InRequest)
{
    InRequest.QueuedIn = this;
    // The queue holds a bare pointer, so the request must stay where it is until it is taken out
    // or destroyed.
    Queue.push_back(&InRequest);
}

void Catalogue::Dequeue(Detail::LoadRequest& InRequest)
{
    InRequest.QueuedIn = nullptr;
    // The slot is emptied and not erased, because Pump may be walking the queue by index and
    // erasing would shift the entries it has yet to reach.
    std::replace(Queue.begin(), Queue.end(), &InRequest, static_cast<Detail::LoadRequest*>(nullptr));
}

void Catalogue::CountFrame()
{
    const std::uint64_t Frame = OwnerWorld.Time().Frame;
    if (Frame == CountedFrame)
        return;
    CountedFrame = Frame;
    LoadsThisFrame = 0;
    BytesThisFrame = 0;
}

bool Catalogue::Pump()
{
    CountFrame();
    bool bCompleted = false;
    // Only the requests queued when this turn began: one that a completed load leads to waits for the next turn.
    const std::size_t Count = Queue.size();
    // The limits are tested before each load, so the last one may go past the byte limit. Indexing
    // stays valid if a load appends to Queue and its storage moves.
    for (std::size_t I = 0; I < Count && LoadsThisFrame < LoadsPerFrame && BytesThisFrame < BytesPerFrame; ++I)
    {
        // Taken out of the queue before Complete runs, so a request destroyed from here on has no
        // slot to clear.
        Detail::LoadRequest* Request = std::exchange(Queue[I], nullptr);
        if (!Request)
            continue;
        Request->QueuedIn = nullptr;
        // Abandoned requests do not count towards the frame's loads.
        if (Request->IsAbandoned())
            continue; // the scheduler ends its task or reports the cancellation
        ++LoadsThisFrame;
        Request->Complete(*this);
        // Signalled after Complete, so the result is in place when the task resumes.
        Request->State.Signal();
        bCompleted = true;
    }
    // Drops the emptied slots; requests beyond the limits keep their order for a later turn.
    std::erase(Queue, nullptr);
    return bCompleted;
}

} // namespace Engine
