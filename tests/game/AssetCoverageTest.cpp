// Everything the game can ask its assets for, against what they hold. The names asked for come from the code
// (its constants and the literal ids and addresses in its sources, and the addresses it builds from content) and
// from every content field that names one; what is held is the catalogue's addresses (and images under the
// assets folder), the clips of the scenes' sound tables and the texts of every language.

#include "engine/audio/SoundAsset.h"
#include "engine/core/Files.h"
#include "engine/core/JsonFields.h"
#include "framework/audio/Audio.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonClickSound.h"
#include "game/fight/AttackComponent.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/scene/Environment.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::IsEmpty;

const fs::path AssetsFolder = KELVARN_ASSETS;
const fs::path SourceFolder = KELVARN_SOURCE_DIR;

std::string ReadText(const fs::path& InFile)
{
    // A file that cannot be read gives an empty text. Parsing that as JSON throws, so a lost
    // content file ends the test, while a source file simply contributes no literals.
    return Engine::ReadWholeFile(InFile).value_or(std::string());
}

/// Every content file but the catalogue and the languages, by its path under the assets folder.
std::map<std::string, json> ContentFiles()
{
    std::map<std::string, json> Files;
    for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(AssetsFolder))
    {
        const fs::path Relative = fs::relative(Entry.path(), AssetsFolder);
        // The first part of the relative path decides, so everything below the languages' folder
        // is left out. The catalogue holds file paths and the languages hold displayed texts, and
        // neither is a request for an asset.
        if (Entry.path().extension() != ".json" || Relative == "catalogue.json" || *Relative.begin() == "locales")
            continue;
        // The generic form uses forward slashes on every platform, which lets a test look up
        // "scenes/Game.json".
        Files.emplace(Relative.generic_string(), json::parse(ReadText(Entry.path())));
    }
    return Files;
}

/// Calls InText with every string in InJson and the name of the member that holds it (a list's strings take its
/// member's name), and InObject with every object.
void Walk(const json& InJson,
          const std::function<void(const std::string& InMember, const std::string& InValue)>& InText,
          const std::function<void(const json& InObject)>& InObject = {}, const std::string& InMember = {})
{
    // For {"A": ["x", "y"]} InText gets ("A", "x") and ("A", "y"), because a list hands its own
    // member name down. A string at the very top has an empty name. InText must be callable, while
    // InObject may be left empty.
    if (InJson.is_string())
        InText(InMember, InJson.get<std::string>());
    else if (InJson.is_array())
        for (const json& Element : InJson)
            Walk(Element, InText, InObject, InMember);
    else if (InJson.is_object())
    {
        // An object is reported before its members are visited, so a callback sees the outer
        // object first.
        if (InObject)
            InObject(InJson);
        for (const auto& [Name, Value] : InJson.items())
            Walk(Value, InText, InObject, Name);
    }
}

/// Every string literal outside comments in the C++ sources of the game's layers that matches InPattern whole.
std::set<std::string> CodeLiterals(const std::regex& InPattern)
{
    std::set<std::string> Found;
    // A literal with a backslash in it does not match, so an id or address counts only when
    // written without escapes.
    const std::regex Literal(R"re("([^"\\\n]*)")re");
    for (const char* Layer : {"engine", "framework", "services", "game", "app"})
        for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(SourceFolder / Layer))
        {
            const std::string Extension = Entry.path().extension().string();
            if (Extension != ".cpp" && Extension != ".h")
                continue;
            const std::string Text = std::regex_replace(ReadText(Entry.path()), std::regex("//[^\n]*"), "");
            // Group 1 is the text between the quotes, and it must match InPattern from end to end.
            // An address inside a longer message is therefore not taken.
            for (std::sregex_iterator It(Text.begin(), Text.end(), Literal), End; It != End; ++It)
                if (std::regex_match((*It)[1].str(), InPattern))
                    Found.insert((*It)[1].str());
        }
    return Found;
}

/// The string values of one namespace of the game's constants, read from their header.
std::vector<std::string> ConstantsOf(const std::string& InNamespace)
{
    const std::string Text = ReadText(SourceFolder / "game/flow/Constants.h");
    // The line break after the name keeps a namespace whose name merely starts the same from
    // matching. The block ends at the closing comment that repeats the name, so the header has to
    // keep that comment.
    const std::size_t Begin = Text.find("namespace " + InNamespace + "\n");
    const std::size_t End = Text.find("} // namespace " + InNamespace, Begin);
    // Checked before the substr below, which would throw for a position that was not found. The
    // recorded failure keeps a renamed namespace from passing as an empty list of constants.
    if (Begin == std::string::npos)
    {
        ADD_FAILURE() << "no namespace " << InNamespace << " in the game's constants";
        return {};
    }
    const std::string Block = Text.substr(Begin, End - Begin);
    std::vector<std::string> Values;
    // Only constants written on one line as a string_view with a plain literal are read.
    const std::regex Constant(R"re(std::string_view \w+ = "([^"]*)")re");
    for (std::sregex_iterator It(Block.begin(), Block.end(), Constant), End2; It != End2; ++It)
        Values.push_back((*It)[1].str());
    return Values;
}

// The held side of every comparison: the catalogue, which maps an address to a file, and the
// parsed content files. Each test loads its own copy, and a catalogue that does not parse throws
// from the constructor.
class Assets
{
public:
    Assets() : Catalogue(json::parse(ReadText(AssetsFolder / "catalogue.json"))), Files(ContentFiles()) {}

    bool Holds(const std::string& InAddress) const
    {
        // The catalogue comes first. Outside it only an .svg or .png may be named by its path, so
        // a prefab or sound that lies in the folder but has no entry does not count as held.
        if (Catalogue.contains(InAddress))
            return true;
        const std::string Extension = fs::path(InAddress).extension().string();
        return (Extension == ".svg" || Extension == ".png") && fs::is_regular_file(AssetsFolder / InAddress);
    }

    std::optional<fs::path> FileOf(const std::string& InAddress) const
    {
        // The lookup must come first, because reading a missing key from a const json object is
        // undefined. The file itself is not checked here.
        if (!Catalogue.contains(InAddress))
            return std::nullopt;
        return AssetsFolder / Catalogue[InAddress].get<std::string>();
    }

    /// The sound recipe at an address; none (with the reason added to OutErrors) when it cannot be read.
    std::optional<Engine::SoundRecipe> Recipe(const std::string& InAddress, std::vector<std::string>& OutErrors) const
    {
        const std::optional<fs::path> File = FileOf(InAddress);
        if (!File)
        {
            OutErrors.push_back(InAddress + ": not in the catalogue");
            return std::nullopt;
        }
        // The reader gathers the parse errors, which are copied to OutErrors only when no recipe
        // comes out.
        Engine::JsonReader Reader(File->string(), true);
        std::optional<Engine::SoundRecipe> Read = Engine::SoundRecipe::Parse(ReadText(*File), Reader);
        if (!Read)
            OutErrors.insert(OutErrors.end(), Reader.ErrorList().begin(), Reader.ErrorList().end());
        return Read;
    }

    json Catalogue;
    std::map<std::string, json> Files;
};

bool LooksLikeAddress(const std::string& InText)
{
    // Two forms count: anything without spaces that starts with Assets/, or a plain path ending in
    // one of the listed extensions. "Assets/a/b" and "hit.sound" match, "unit.json" does not. The
    // regex is static so that it is compiled only once.
    static const std::regex Address(R"(Assets/[^ ]+|[A-Za-z0-9_/]+\.(prefab|sound|svg|png|rig|gear|controller|asset))");
    return std::regex_match(InText, Address);
}

// The content members whose text is the id of a sound to play, as EverySoundTheGameCanPlayHasAClip
// reads them.
const std::set<std::string> SoundFields = {"OnEnableSound", "OnDisableSound", "OnClickSound", "AudioSound"};

TEST(AssetCoverageTest, EveryAddressThatContentNamesIsInTheAssets)
{
    const Assets Held;
    std::vector<std::string> Missing;
    // First the catalogue itself: an entry that points to a file that is not there would make
    // Holds answer yes for nothing.
    for (const auto& [Address, File] : Held.Catalogue.items())
        if (!fs::is_regular_file(AssetsFolder / File.get<std::string>()))
            Missing.push_back("catalogue.json: " + Address + " -> " + File.get<std::string>());
    // Name is captured through an initialiser because not every compiler lets a lambda capture a
    // structured binding directly.
    for (const auto& [Name, Content] : Held.Files)
        Walk(Content,
             [&, &Name = Name](const std::string&, const std::string& InText)
             {
                 if (LooksLikeAddress(InText) && !Held.Holds(InText))
                     Missing.push_back(Name + ": " + InText);
             });
    EXPECT_THAT(Missing, IsEmpty());
}

TEST(AssetCoverageTest, EveryAddressThatTheCodeNamesOrBuildsIsInTheAssets)
{
    namespace C = Kelvarn::Constants;
    const Assets Held;
    // Braces are excluded, so a path template with a {} placeholder is not taken for an address.
    // The loops below ask for the paths built from values instead.
    std::set<std::string> Asked = CodeLiterals(std::regex(R"(Assets/[^{}]+\.(prefab|sound|asset|png|svg))"));
    // The studio's loader of its configuration template, which the game does not call.
    Asked.erase(std::string(Tamblo::Utils::ConfigPrefabAddress));
    // The scene names are added from their constants, so they are checked whatever form they have.
    Asked.insert(std::string(C::Scenes::Loading));
    Asked.insert(std::string(C::Scenes::Game));

    // Levels run from 0 to the highest visual level inclusive, for two teams and five units. The
    // 70 visuals named in the last check make an average of seven per unit.
    for (int Team : {C::Teams::TEAM_1_ID, C::Teams::TEAM_2_ID})
        for (std::string_view Unit : {C::Units::ONE, C::Units::TWO, C::Units::THREE, C::Units::FOUR, C::Units::BOSS})
            for (int Level = 0; Level <= Kelvarn::AllUnitsConfig::GetMaxVisualLevelFor(Unit); ++Level)
                Asked.insert(Kelvarn::KelvarnStatics::GetUnitVisualPrefabPath(Team, Unit, Level));

    // The projectiles that the catalogue's units fire, and the icons of every item that content can give.
    for (const auto& [Name, Content] : Held.Files)
        Walk(
            Content, [](const std::string&, const std::string&) {},
            [&](const json& InObject)
            {
                // The projectile id is stored as a number that may have a fraction and is cut
                // towards zero, so 3.7 asks for projectile 3. An id of 0 or less asks for none.
                if (InObject.contains("AttributesList"))
                    for (const json& Attribute : InObject["AttributesList"])
                        if (Attribute.value("UID", 0) == static_cast<int>(Kelvarn::Attribute::EType::PROJECTILE))
                            if (const int Id = static_cast<int>(std::trunc(Attribute.value("CurrentValue", 0.0)));
                                Id > 0)
                                Asked.insert(Kelvarn::AttackComponent::ProjectileAddress(Id));
                // Both ends are included. When the highest id is not given it counts as 0, so
                // visual 0 is still asked for. fmt::runtime is needed when a format string is to
                // be checked at run time.
                if (InObject.contains("Environment"))
                    for (int Id = 0; Id <= InObject["Environment"].value("MaxEnvVisualID", 0); ++Id)
                        Asked.insert(fmt::format(fmt::runtime(Kelvarn::Environment::EnvVisualPathFormat), Id));
                // The UID has to be a string here, because attributes carry a numeric one and
                // reading that as text would throw.
                if (InObject.contains("Type") && InObject.contains("UID") && InObject["UID"].is_string())
                {
                    const Tamblo::Item Given(InObject["Type"].get<std::string>(), InObject["UID"].get<std::string>(), 1,
                                             0);
                    // Units and fight entries are passed over, so no reward picture is asked for
                    // on their account.
                    if (Given.Type != C::IDS::Unit && Given.Type != C::IDS::FightEntry)
                        Asked.insert(Kelvarn::KelvarnStatics::GetRewardSpritePath(&Given));
                }
            });

    // The gaps are collected first, so one failure lists them all instead of stopping at the
    // first.
    std::vector<std::string> Missing;
    for (const std::string& Address : Asked)
        if (!Held.Holds(Address))
            Missing.push_back(Address);
    EXPECT_THAT(Missing, IsEmpty());
    // Guards against an empty pass: if the scans above stopped finding addresses, nothing would be
    // missing either.
    EXPECT_GT(Asked.size(), 70u) << "the unit visuals alone are 70";
}

TEST(AssetCoverageTest, EveryPoolTheCodeAsksForIsInTheGameScene)
{
    const Assets Held;
    std::set<std::string> Tags;
    // at() throws if the scene is not among the files, so the test cannot pass without it.
    Walk(Held.Files.at("scenes/Game.json"),
         [&](const std::string& InMember, const std::string& InText)
         {
             if (InMember == "Tag")
                 Tags.insert(InText);
         });
    std::vector<std::string> Missing;
    // The check goes one way: a tag in the scene that no constant names is not reported.
    for (const std::string& Tag : ConstantsOf("VFX"))
        if (!Tags.contains(Tag))
            Missing.push_back(Tag);
    EXPECT_THAT(Missing, IsEmpty());
}

TEST(AssetCoverageTest, EverySoundTheGameCanPlayHasAClip)
{
    const Assets Held;
    std::set<std::string> Asked;
    for (const std::string& Id : ConstantsOf("Sounds"))
        Asked.insert(Id);
    // The click sound of buttons is named by the framework and not by the game's constants, so it
    // is added by itself.
    Asked.insert(Tamblo::ButtonClickSound::ClickSound);
    std::set<std::string> Listed;
    for (const auto& [Name, Content] : Held.Files)
        Walk(
            Content,
            [&](const std::string& InMember, const std::string& InText)
            {
                // An empty field means that no sound is set, so it asks for nothing.
                if (SoundFields.contains(InMember) && !InText.empty())
                    Asked.insert(InText);
            },
            [&](const json& InObject)
            {
                // Only clips listed in a scene's sound table count as playable. A recipe that is
                // in the catalogue but in no table does not help.
                if (InObject.contains("SceneAudio"))
                    for (const json& Clip : InObject["SceneAudio"].value("AllClips", json::array()))
                        Listed.insert(Clip.get<std::string>());
            });

    std::vector<std::string> Errors;
    std::set<std::string> Playable;
    // A recipe that cannot be read leaves its reason in Errors and adds no ids, so the sounds that
    // depend on it also show up in Silent.
    for (const std::string& Address : Listed)
        if (std::optional<Engine::SoundRecipe> Recipe = Held.Recipe(Address, Errors))
        {
            const Engine::SoundAsset Asset(Address, std::move(*Recipe));
            // One recipe may hold several variants. Each variant's name is turned into an id by
            // SoundIdOf, and the ids asked for are compared with these, not with the clip's
            // address.
            for (int Variant = 0; Variant < Asset.VariantCount(); ++Variant)
                Playable.insert(Tamblo::Audio::SoundIdOf(Asset.VariantName(Variant)));
        }
    EXPECT_THAT(Errors, IsEmpty());
    std::vector<std::string> Silent;
    for (const std::string& Id : Asked)
        if (!Playable.contains(Id))
            Silent.push_back(Id);
    EXPECT_THAT(Silent, IsEmpty());
    EXPECT_GE(Asked.size(), 14u);
}

TEST(AssetCoverageTest, EveryTextTheGameCanAskForIsInEveryLanguage)
{
    const Assets Held;
    // The same pattern serves code and content, so a text id is recognised by its form, whatever
    // member holds it.
    const std::regex TextId("SID_[A-Z0-9_]+");
    std::set<std::string> Asked = CodeLiterals(TextId);
    for (const auto& [Name, Content] : Held.Files)
        Walk(Content,
             [&](const std::string&, const std::string& InText)
             {
                 if (std::regex_match(InText, TextId))
                     Asked.insert(InText);
             });
    // ASSERT, because with no ids collected every language below would count as complete.
    ASSERT_GT(Asked.size(), 40u);

    int Languages = 0;
    for (const auto& [Address, File] : Held.Catalogue.items())
    {
        // A language is recognised by the prefix of its catalogue address, so a new one is checked
        // as soon as it has an entry.
        if (!Address.starts_with("Locale_"))
            continue;
        ++Languages;
        std::set<std::string> Texts;
        const json Language = json::parse(ReadText(AssetsFolder / File.get<std::string>()));
        // An entry whose text is empty is left out of Texts, so an untranslated line is reported
        // like an absent one.
        for (const json& Entry : Language["Data"])
            if (!Entry.value("LString", std::string()).empty())
                Texts.insert(Entry.value("SID", std::string()));
        std::vector<std::string> Missing;
        for (const std::string& Id : Asked)
            if (!Texts.contains(Id))
                Missing.push_back(Id);
        EXPECT_THAT(Missing, IsEmpty()) << Address;
    }
    // Without this count, a changed prefix would leave the loop with nothing to check and the test
    // would still pass.
    EXPECT_EQ(Languages, 2);
}

TEST(AssetCoverageTest, BothMusicLoopsAreLongTunesThatFitTheirLoop)
{
    const Assets Held;
    std::vector<std::string> Music;
    for (const auto& [Name, Content] : Held.Files)
        Walk(Content,
             [&](const std::string& InMember, const std::string& InText)
             {
                 // This member holds a list, and Walk gives each of its strings the list's name,
                 // so every entry arrives here.
                 if (InMember == "LobbyFightAmbients")
                     Music.push_back(InText);
             });
    ASSERT_EQ(Music.size(), 2u) << "the board's and the fight's";

    for (const std::string& Address : Music)
    {
        SCOPED_TRACE(Address);
        std::vector<std::string> Errors;
        std::optional<Engine::SoundRecipe> Recipe = Held.Recipe(Address, Errors);
        // The recipe is tested before its sequence, so a failed read prints its errors and is
        // never dereferenced.
        ASSERT_TRUE(Recipe && Recipe->Sequence) << ::testing::PrintToString(Errors);
        // A reference into Recipe, valid only until the recipe is moved into the asset further
        // down.
        const Engine::SequenceRecipe& Loop = *Recipe->Sequence;
        EXPECT_TRUE(Loop.bLoop);
        EXPECT_GE(Loop.Seconds(), 30.0);
        float Longest = 0.0f;
        for (const Engine::TrackRecipe& Track : Loop.Tracks)
        {
            const std::optional<std::vector<Engine::NoteStep>> Steps = Engine::TrackRecipe::ParseNotes(Track.Notes);
            ASSERT_TRUE(Steps) << Track.Instrument;
            int Count = 0;
            for (const Engine::NoteStep& Step : *Steps)
                Count += Step.Steps;
            // Adds up the steps of all notes and turns them into beats. A track without a step
            // length of its own uses the loop's. For example, 32 steps of 0.5 make 16 beats.
            const float Beats = static_cast<float>(Count) * (Track.Step > 0.0f ? Track.Step : Loop.Step);
            Longest = std::max(Longest, Beats);
            // A pattern has to fit the loop a whole number of times. In a loop of 64 beats a
            // pattern of 16 repeats 4 times, while one of 12 would repeat 5.33 times and be cut
            // off where the loop starts again.
            const float Repeats = Loop.Beats / Beats;
            EXPECT_NEAR(Repeats, std::round(Repeats), 1e-3f) << Track.Instrument << "'s pattern breaks off at the seam";
        }
        EXPECT_FLOAT_EQ(Longest, Loop.Beats) << "one track carries the tune through the whole loop";

        // The move empties Recipe, so from here on the sequence is read through Asset.Recipe() and
        // Loop must not be used.
        Engine::SoundAsset Asset(Address, std::move(*Recipe));
        const Engine::Pcm& Samples = Asset.Rendered(0);
        // The tolerance is the length of one sample, since a rendered sound can only be a whole
        // number of samples long.
        EXPECT_NEAR(Samples.Seconds(), Asset.Recipe().Sequence->Seconds(), 1.0 / Samples.SampleRate)
            << "a loop is exactly its beats long";
    }
}

} // namespace
