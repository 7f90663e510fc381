/*
 * Converts float samples to 16-bit PCM and writes them behind a 44-byte WAV header, byte by byte
 * so that the host's byte order does not matter.
 */
#include "wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace sound {

namespace {

void putU32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                           char((v >> 24) & 0xFF)};
    out.write(bytes, 4);
}

void putU16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    out.write(bytes, 2);
}

} // namespace

std::vector<short> toPcm16(const Buffer& b) {
    std::vector<short> pcm(b.size());
    std::transform(b.begin(), b.end(), pcm.begin(), [](float s) {
        // Rounds before clamping: 0.5 becomes 16384 and 1.5 becomes 32767. The range is symmetric,
        // so -32768 is not produced.
        const double v = std::clamp(std::round(static_cast<double>(s) * 32767), -32767.0, 32767.0);
        return static_cast<short>(v);
    });
    return pcm;
}

void writeWav(const std::string& path, const std::vector<short>& pcm, int sampleRate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
    // data header, then the samples. For 100 samples it is 236.
    putU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, 1); // mono
    putU32(out, static_cast<uint32_t>(sampleRate));
    putU32(out, static_cast<uint32_t>(sampleRate) * 2); // bytes per second
    putU16(out, 2);                                     // bytes per frame
    putU16(out, 16);
    out.write("data", 4);
    putU32(out, dataBytes);
    for (short s : pcm)
        putU16(out, static_cast<uint16_t>(s));
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace sound
