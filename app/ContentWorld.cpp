/*
 * Prepares a world to load and show content, and passes the frame's size on to it. The catalogue
 * is the centre: the rig, gear and animator caches read their text through it, and the draw list
 * and the screens find image files through it. InstallContentServices has to run before a scene is
 * loaded, and SetFrameSize before each step that should see a new size.
 */
#include "app/ContentWorld.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/camera/CameraDirector.h"
#include "engine/camera/CameraTypes.h"
#include "engine/input/Pointer.h"
#include "engine/paths/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/ContentCache.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/ModelRig.h"
#include "engine/visual/VisualTypes.h"
#include "framework/audio/AudioTypes.h"
#include "framework/effects/EffectTypes.h"
#include "framework/input/InputTypes.h"
#include "framework/locale/LocaleTypes.h"
#include "framework/pool/PoolTypes.h"
#include "framework/review/ReviewTypes.h"
#include "framework/ui/ButtonTypes.h"
#include "framework/ui/PanelTypes.h"
#include "game/GameTypes.h"
#include "platform/offline/OfflineAdCard.h"
#include "services/ServiceTypes.h"

namespace KelvarnApp
{
namespace
{
/// Rigs, gear sets and animator controllers are read by their catalogue address, like every other asset.
template <class T>
void ReadThroughCatalogue(Engine::World& InWorld, Engine::Catalogue& InCatalogue)
{
    // The reader keeps a reference to the catalogue, so the catalogue must stay in place for as
    // long as this cache may read. An address without a file gives none rather than an empty text.
    Engine::ContentCache<T>::Of(InWorld).SetReader(
        [&InCatalogue](const std::string& InAddress) -> std::optional<std::string>
        {
            const std::shared_ptr<const Engine::AssetFile> File = InCatalogue.ReadFile(InAddress);
            if (!File)
                return std::nullopt;
            return File->Bytes;
        });
}
} // namespace

void RegisterContentTypes()
{
    Engine::RegisterUiComponents();
    Engine::RegisterVisualTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterCameraTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterPathTypes();
    Tamblo::RegisterPoolTypes();
    Tamblo::RegisterButtonTypes();
    Tamblo::RegisterPanelTypes();
    Tamblo::RegisterReviewTypes();
    Tamblo::RegisterInputTypes();
    Tamblo::RegisterEffectTypes();
    Tamblo::RegisterLocaleTypes();
    Brontel::RegisterServiceTypes();
    Platform::RegisterOfflineTypes();
    Engine::RegisterAudioComponents();
    Tamblo::RegisterAudioTypes();
    Kelvarn::RegisterGameTypes();
}

void InstallContentServices(Engine::World& InWorld, const std::string& InAssetsFolder, const std::string& InFontFile,
                            Engine::Device::FontRasterizer* InFonts, Engine::Device::Speaker* InSpeaker)
{
    RegisterContentTypes();
    // The catalogue comes before the readers and the image resolver, since they all hold a
    // reference to it.
    Engine::Catalogue& Content = Engine::Catalogue::Install(InWorld, InAssetsFolder);
    ReadThroughCatalogue<Engine::ModelRig>(InWorld, Content);
    ReadThroughCatalogue<Engine::GearSet>(InWorld, Content);
    ReadThroughCatalogue<Engine::AnimatorController>(InWorld, Content);
    // Images are named by their address: the catalogue's file for it, or else its place under the assets folder.
    const auto ImageFile = [InAssetsFolder, &Content](std::string_view InAsset)
    {
        // An absolute path is already a file's place and an empty name has none, so both pass
        // through unchanged. Otherwise, with the folder "assets", an address "art/Icon.svg" that
        // the catalogue does not list becomes "assets/art/Icon.svg".
        if (InAsset.empty() || InAsset.front() == '/')
            return std::string(InAsset);
        const std::string Address(InAsset);
        return InAssetsFolder + "/" + Content.FileOf(Address).value_or(Address);
    };
    // The draw list and the screens share one resolver, so the same image name means the same file
    // in both. The lambda holds its own copy of the folder's name because it is kept after this
    // call returns.
    Engine::DrawListBuilder::Of(InWorld).Textures().SetFileResolver(ImageFile);
    Engine::UiSystem& Ui = Engine::UiSystem::Install(InWorld, InFonts);
    Ui.SetDefaultFont(InFontFile);
    Ui.SetFileResolver(ImageFile);
    Engine::Pointer::Install(InWorld);
    Engine::SoundLibrary::Install(InWorld, InSpeaker);
}

void SetFrameSize(Engine::World& InWorld, glm::ivec2 InPixels, float InPixelsPerPoint)
{
    // A world without screens skips this part, but its cameras still get their size below.
    Engine::UiSystem* Ui = InWorld.Service<Engine::UiSystem>();
    if (Ui)
    {
        // Starts from the present display and changes three fields, so whatever else it holds is
        // kept.
        Engine::Device::DisplayInfo Display = Ui->Display();
        Display.Width = InPixels.x;
        Display.Height = InPixels.y;
        Display.PixelsPerPoint = InPixelsPerPoint;
        Ui->SetDisplay(Display);
    }
    Engine::CameraDirector::Of(InWorld).SetViewportSize(glm::vec2(InPixels));
}

} // namespace KelvarnApp
