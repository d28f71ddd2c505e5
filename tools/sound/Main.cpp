// kelvarn-sound: renders sound recipes to WAV files, to listen to them and draw them (waveform, spectrogram).
// Usage: kelvarn-sound OUT_DIR RECIPE.json...
// Writes OUT_DIR/<clip name>.wav for every variant and prints its length and peak.

#include "engine/audio/SoundAsset.h"
#include "engine/core/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// Writes the lowest byte first whatever the machine's own byte order, as WAV needs. 44100 is
// 0xAC44, so in two bytes it goes out as 44 AC.
void PutLE(std::ostream& OutFile, std::uint32_t InValue, int InBytes)
{
    for (int Byte = 0; Byte < InBytes; ++Byte)
        OutFile.put(static_cast<char>((InValue >> (8 * Byte)) & 0xFF));
}

bool WriteWav(const fs::path& InPath, const Engine::Pcm& InPcm)
{
    std::ofstream File(InPath, std::ios::binary);
    // Two bytes for each 16-bit sample.
    const auto DataBytes = static_cast<std::uint32_t>(InPcm.Samples.size() * 2);
    const auto Channels = static_cast<std::uint32_t>(InPcm.Channels);
    const auto Rate = static_cast<std::uint32_t>(InPcm.SampleRate);
    File << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk with
    // its header and 8 for the data header make 36, and the samples follow.
    PutLE(File, 36 + DataBytes, 4);
    File << "WAVEfmt ";
    PutLE(File, 16, 4);
    PutLE(File, 1, 2); // integer PCM
    PutLE(File, Channels, 2);
    PutLE(File, Rate, 4);
    // Bytes per second, then bytes per sample frame: 44100 Hz in stereo gives 176400 and 4.
    PutLE(File, Rate * Channels * 2, 4);
    PutLE(File, Channels * 2, 2);
    PutLE(File, 16, 2);
    File << "data";
    PutLE(File, DataBytes, 4);
    for (std::int16_t Sample : InPcm.Samples)
        PutLE(File, static_cast<std::uint16_t>(Sample), 2);
    // A stream keeps its failed state, so this one test also covers a file that did not open.
    return static_cast<bool>(File);
}

double PeakDb(const Engine::Pcm& InPcm)
{
    int Peak = 0;
    // Widened to int first, because -32768 has no positive counterpart in 16 bits.
    for (std::int16_t Sample : InPcm.Samples)
        Peak = std::max(Peak, std::abs(static_cast<int>(Sample)));
    // Silence has no logarithm, so it is given as minus infinity. A peak of 16384 comes to about
    // -6.0 dB.
    return Peak > 0 ? 20.0 * std::log10(Peak / 32767.0) : -std::numeric_limits<double>::infinity();
}

} // namespace

int main(int InArgCount, char** InArgs)
{
    // The count includes the program's name, so 3 means a folder and at least one recipe.
    if (InArgCount < 3)
    {
        std::cerr << "usage: kelvarn-sound OUT_DIR RECIPE.json...\n";
        return 2;
    }
    const fs::path OutDir = InArgs[1];
    fs::create_directories(OutDir);
    int Failures = 0;
    for (int Arg = 2; Arg < InArgCount; ++Arg)
    {
        const fs::path Source = InArgs[Arg];
        std::ifstream In(Source);
        std::stringstream Text;
        Text << In.rdbuf();
        Engine::JsonReader Reader(Source.string(), true);
        // A file that did not open is not parsed, and its message then comes from the path instead
        // of the reader.
        std::optional<Engine::SoundRecipe> Recipe = In ? Engine::SoundRecipe::Parse(Text.str(), Reader) : std::nullopt;
        if (!Recipe)
        {
            std::cerr << (In ? Reader.FirstError() : fmt::format("{}: cannot be read", Source.string())) << "\n";
            ++Failures;
            // A bad recipe is counted and passed over; the others are still rendered, and the exit
            // code becomes 1.
            continue;
        }
        // The clip takes the file's name without folder or extension: "a/door.json" becomes
        // "door".
        Engine::SoundAsset Asset(Source.stem().string(), std::move(*Recipe));
        for (int Variant = 0; Variant < Asset.VariantCount(); ++Variant)
        {
            const Engine::Pcm& Samples = Asset.Rendered(Variant);
            const fs::path Target = OutDir / (Asset.VariantName(Variant) + ".wav");
            if (!WriteWav(Target, Samples))
            {
                std::cerr << Target.string() << ": cannot be written\n";
                ++Failures;
                continue;
            }
            std::cout << fmt::format("{:<28} {:6.2f} s  peak {:6.1f} dBFS  {} channel(s)\n", Asset.VariantName(Variant),
                                     Samples.Seconds(), PeakDb(Samples), Samples.Channels);
        }
    }
    return Failures == 0 ? 0 : 1;
}
