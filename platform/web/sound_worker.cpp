// The page's sound maker: a Web Worker of its own (sounds.js + sounds.wasm) that synthesises
// every clip from tools/sound, the build's own synthesiser, and posts the samples to the page,
// the short effects first. It runs beside the game's start instead of in front of it.
#include "platform/web/sound_files.hpp"
#include "sound/effects.hpp"
#include "sound/finish.hpp"
#include "sound/wav_writer.hpp"

#include <emscripten.h>

#include <string>
#include <vector>

// clang-format off
EM_JS(void, js_post_clip, (const char* file, const float* samples, int count, int rate), {
    var copy = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
    postMessage({file: UTF8ToString(file), samples: copy, rate: rate}, [copy.buffer]);
});
EM_JS(void, js_post_done, (const char* files), {
    postMessage({done: UTF8ToString(files).split("\n")});
});
// clang-format on

namespace {

// Through 16 bits as in the desktop's WAV files, so the page plays exactly what it plays.
void post(const std::string& file, const sound::Buffer& clip) {
    std::vector<short> pcm = sound::toPcm16(clip);
    std::vector<float> samples(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
    js_post_clip(file.c_str(), samples.data(), static_cast<int>(samples.size()),
                 sound::kSampleRate);
}

} // namespace

int main() {
    std::vector<std::string> files = web::synthesisedSoundFiles();
    std::size_t next = 0;
    for (const sound::EffectRecipe& recipe : sound::effectRecipes())
        post(files[next++], sound::finishedEffect(recipe));
    post(web::kMusicFile, sound::finishedMusic());
    std::string made;
    for (const std::string& f : files)
        made += (made.empty() ? "" : "\n") + f;
    js_post_done(made.c_str());
    return 0;
}
