/*
 * Turns a JSON plan and the WAV renderings it describes into cut and levelled mono buffers.
 * readPlan makes one PlannedClip per key, and its loop flag tells which fields were filled:
 * seconds for finishedEffect, or loopStart and loopSeconds for finishedLoop. Both finishers copy
 * their part out of the buffer readRenderedWav returns and set the peak last, so the level holds
 * for the samples that are kept.
 */
#include "rendered.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sound {

namespace {

constexpr double kFadeIn = 0.003;
constexpr double kLongestFadeOut = 0.12;
constexpr float kSilence = 1.0f / 2048; // -66 dBFS: what comes before an effect's first sound

// Builds the value from the highest byte down: 44 AC 00 00 gives 0xAC44, which is 44100. The cast
// to unsigned char stops a byte of 0x80 or more from being sign-extended over the others. The
// caller must make sure that four bytes exist from `at`.
std::uint32_t u32(const std::vector<char>& b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::uint16_t u16(const std::vector<char>& b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

} // namespace

std::vector<PlannedClip> readPlan(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    const nlohmann::json plan = nlohmann::json::parse(in);
    std::vector<PlannedClip> clips;
    // nlohmann::json keeps object keys sorted, so clips come in name order, not in the file's
    // order. at() throws when a field is missing.
    for (const auto& [name, entry] : plan.items()) {
        PlannedClip c;
        c.name = name;
        c.peakDb = entry.at("peakDb").get<double>();
        if (entry.contains("loopSeconds")) {
            c.loop = true;
            c.loopStart = entry.at("loopStart").get<double>();
            c.loopSeconds = entry.at("loopSeconds").get<double>();
        } else {
            c.seconds = entry.at("seconds").get<double>();
        }
        clips.push_back(c);
    }
    return clips;
}

Buffer readRenderedWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" ||
        std::string(b.data() + 8, 4) != "WAVE")
        throw std::runtime_error(path + " is not a WAV file");
    unsigned channels = 0;
    Buffer out;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        // A chunk that claims more bytes than the file holds is cut to what is left, so the reads
        // below stay inside b.
        const size_t size = std::min<size_t>(u32(b, at + 4), b.size() - at - 8);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            channels = u16(b, body + 2);
            if (u16(b, body) != 1 || u16(b, body + 14) != 16 || channels == 0 ||
                u32(b, body + 4) != static_cast<std::uint32_t>(kSampleRate))
                throw std::runtime_error(path + " is not 16-bit PCM at 44100 Hz");
        } else if (id == "data" && channels > 0) {
            // Counts only whole frames, so a cut-off last frame is dropped. The channels are
            // averaged, not added: 0.5 and 0.1 give 0.3, and the mix cannot pass full scale.
            const size_t frame = 2 * channels;
            for (size_t i = 0; i + frame <= size; i += frame) {
                float sum = 0;
                for (unsigned c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(u16(b, body + i + 2 * c)) / 32768.0f;
                out.push_back(sum / static_cast<float>(channels));
            }
        }
        // Chunks are padded to an even length, and the pad byte is not counted in size.
        at = body + size + (size & 1);
    }
    if (out.empty()) throw std::runtime_error(path + " holds no sound");
    return out;
}

Buffer finishedEffect(const Buffer& rendered, const PlannedClip& clip) {
    size_t first = 0;
    while (first < rendered.size() && std::abs(rendered[first]) < kSilence)
        ++first;
    // A rendering that is silent throughout leaves first at its end, so length is 0 and the result
    // is an empty buffer.
    const size_t length = std::min(toSamples(clip.seconds), rendered.size() - first);
    Buffer b(rendered.begin() + static_cast<std::ptrdiff_t>(first),
             rendered.begin() + static_cast<std::ptrdiff_t>(first + length));
    // The instrument still rings where the clip ends: a fade over its last third, at most
    // 0.12 s, lets it die away instead of stopping.
    fadeEdges(b, kFadeIn, std::min(kLongestFadeOut, clip.seconds / 3));
    scaleToPeakDb(b, clip.peakDb);
    return b;
}

// Applies no edge fades, unlike finishedEffect: the end of the pass is followed by its start, and
// fades would leave a dip at the seam.
Buffer finishedLoop(const Buffer& rendered, const PlannedClip& clip) {
    const size_t start = toSamples(clip.loopStart), length = toSamples(clip.loopSeconds);
    if (start + length > rendered.size())
        throw std::runtime_error(clip.name + ": the rendering is shorter than its loop");
    Buffer b(rendered.begin() + static_cast<std::ptrdiff_t>(start),
             rendered.begin() + static_cast<std::ptrdiff_t>(start + length));
    scaleToPeakDb(b, clip.peakDb);
    return b;
}

} // namespace sound
