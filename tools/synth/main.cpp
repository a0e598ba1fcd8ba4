// slidepuzzle_synth SCORE OUTPUT... — renders a text score once and writes it to each output: a
// 16-bit PCM WAV file for a name ending in .wav, Ogg Vorbis for one ending in .ogg.

#include "engine/core/command_flags.h"
#include "tools/synth/mixer.h"
#include "tools/synth/ogg_writer.h"
#include "tools/synth/score_parser.h"
#include "tools/synth/wav_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct Options {
    bool help = false;
};

constexpr engine::Flag<Options> kFlags[] = {
    {.name = "--help",
     .alias = "-h",
     .help = "print this text and quit",
     .apply = engine::SetSwitch<Options, &Options::help>},
};

constexpr const char* kUsage = "usage: slidepuzzle_synth SCORE OUTPUT.wav|OUTPUT.ogg...\n";

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Writes beside the target and renames, so a failed run never leaves a half-written file that the
// build would take as up to date.
bool WriteAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    const engine::Result<engine::CommandLine<Options>> parsed =
        engine::ParseFlags<Options>(kFlags, {argv + 1, argv + argc}, engine::Operands::Any);
    if (!parsed) {
        std::cerr << "slidepuzzle_synth: " << parsed.Error() << '\n';
        return 2;
    }
    const engine::CommandLine<Options>& command = *parsed;
    if (command.options.help) {
        std::cout << kUsage
                  << "Renders the text score SCORE once and writes it to each OUTPUT: 16-bit PCM WAV for a\n"
                     "name ending in .wav, Ogg Vorbis for one ending in .ogg. A file is replaced only\n"
                     "once its new contents are complete.\n\n"
                  << engine::FlagHelp<Options>(kFlags);
        return 0;
    }
    const std::vector<std::string>& operands = command.operands;
    if (operands.size() < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path input = operands[0];
    const std::vector<std::filesystem::path> outputs(operands.begin() + 1, operands.end());
    for (const std::filesystem::path& output : outputs) {
        if (output.extension() != ".wav" && output.extension() != ".ogg") {
            std::cerr << output.string() << ": the output must end in .wav or .ogg\n";
            return 2;
        }
    }
    std::string text;
    if (!ReadText(input, text)) {
        std::cerr << input.string() << ": cannot read the score\n";
        return 1;
    }
    const engine::Result<synth::Score> score = synth::ParseScore(text, input.filename().string());
    if (!score) {
        std::cerr << score.Error() << '\n';
        return 1;
    }
    const synth::Audio audio = synth::Render(*score);
    for (const std::filesystem::path& output : outputs) {
        const std::vector<std::uint8_t> bytes =
            output.extension() == ".ogg" ? synth::EncodeOggVorbis(audio) : synth::EncodeWav(audio);
        if (bytes.empty() || !WriteAtomically(output, bytes)) {
            std::cerr << output.string() << ": cannot write the sound\n";
            return 1;
        }
    }
    return 0;
}
