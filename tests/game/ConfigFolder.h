#pragma once
// The shipped configuration copied into a folder of its own, with a catalogue of only its files, so that a
// test can change one file and start a world over the folder.

#include "platform/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace KelvarnTest
{

class ConfigFolder
{
public:
    using Json = nlohmann::ordered_json;

    ConfigFolder() { CopyShipped(); }

    /// Puts every shipped configuration file back as it ships.
    void CopyShipped()
    {
        namespace fs = std::filesystem;
        const fs::path Shipped = KELVARN_ASSETS;
        fs::create_directories(Path() / "config");
        for (const fs::directory_entry& File : fs::directory_iterator(Shipped / "config"))
            fs::copy_file(File.path(), Path() / "config" / File.path().filename(),
                          fs::copy_options::overwrite_existing);
        const Json Catalogue = Read(Shipped / "catalogue.json");
        Json Only = Json::object();
        for (const auto& [Address, File] : Catalogue.items())
            if (File.get<std::string>().starts_with("config/"))
                Only[Address] = File;
        Write(Path() / "catalogue.json", Only);
    }

    /// Sets the member at InPointer of config/InFile; a null value removes the array element there.
    void Change(const std::string& InFile, const std::string& InPointer, const Json& InValue)
    {
        const std::filesystem::path File = Path() / "config" / InFile;
        Json Changed = Read(File);
        const Json::json_pointer Where(InPointer);
        if (InValue.is_null())
        {
            Json& Parent = Changed[Where.parent_pointer()];
            Parent.erase(Parent.begin() + std::stoi(Where.back()));
        }
        else
            Changed[Where] = InValue;
        Write(File, Changed);
    }

    const std::filesystem::path& Path() const { return Folder.Path(); }

private:
    static Json Read(const std::filesystem::path& InFile)
    {
        std::ifstream In(InFile);
        return Json::parse(In);
    }
    static void Write(const std::filesystem::path& InFile, const Json& InJson)
    {
        std::ofstream(InFile) << InJson.dump(2);
    }

    Testing::TempFolder Folder;
};

} // namespace KelvarnTest
