// Sound through Web Audio: every play is a new voice on the page (one-shots overlap), a looping
// voice is the music. Clips are names from the content's sound index, resolved to the files
// the sound bank made.
#pragma once

#include "engine/platform/services.hpp"

#include <map>
#include <set>
#include <string>

namespace web {

class WebAudio : public eng::AudioSink {
  public:
    WebAudio(eng::Log& log, eng::Trace& trace) : log_(log), trace_(trace) {}
    // Clip name -> file name as the page knows it ("sounds/click.wav").
    void setClipFiles(std::map<std::string, std::string> files) { files_ = std::move(files); }

    eng::VoiceId play(const std::string& clip, float volume, float pitch, bool loop,
                      std::string_view label) override;
    void setVolume(eng::VoiceId voice, float volume) override;
    void setPitch(eng::VoiceId voice, float pitch) override;
    void stop(eng::VoiceId voice) override;

  private:
    eng::Log& log_;
    eng::Trace& trace_;
    std::map<std::string, std::string> files_;
    std::set<std::string> reported_;
    eng::VoiceId next_ = 1;
};

} // namespace web
