/*
 * Synthesises each effect recipe and then the music, one clip at a time, and passes each to the
 * page as float samples. The returned set holds the same paths the clips were handed over under.
 */
#include "platform/web/sound_bank.hpp"

#include "platform/web/page_bridge.hpp"
#include "sound/effects.hpp"
#include "sound/finish.hpp"
#include "sound/wav_writer.hpp"

#include <vector>

namespace web {

namespace {

// Through 16 bits as in the WAV files, so the page plays exactly what the desktop plays.
void handOver(const std::string& path, const sound::Buffer& clip) {
    std::vector<short> pcm = sound::toPcm16(clip);
    // Dividing by 32768 maps the 16-bit range into -1 up to just under 1: -32768 becomes -1.0 and
    // 16384 becomes 0.5.
    std::vector<float> samples(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
    pageAddClip(path.c_str(), samples.data(), static_cast<int>(samples.size()), sound::kSampleRate);
}

} // namespace

std::set<std::string> synthesiseSounds() {
    std::set<std::string> made;
    for (const sound::EffectRecipe& recipe : sound::effectRecipes()) {
        std::string path = std::string("sounds/") + recipe.name + ".wav";
        handOver(path, sound::finishedEffect(recipe));
        made.insert(path);
    }
    handOver("sounds/music.wav", sound::finishedMusic());
    made.insert("sounds/music.wav");
    return made;
}

} // namespace web
