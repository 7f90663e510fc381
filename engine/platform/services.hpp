// What the engine asks of the host: log, trace, links, display, sound, preferences, the calendar,
// randomness, and whether the game is on screen.
// Each host (desktop window, headless runner, web page) supplies its own implementations.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

inline const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

class Log {
  public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
    void info(std::string_view t) { write(LogLevel::Info, t); }
    void warning(std::string_view t) { write(LogLevel::Warning, t); }
    void error(std::string_view t) { write(LogLevel::Error, t); }
};

// One observable event a line: "screen MENU", "sound click", "url https://…".
class Trace {
  public:
    virtual ~Trace() = default;
    virtual void event(std::string_view kind, std::string_view detail) = 0;
};

// Hands a web address to the system (store app or browser). Never through a shell.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(std::string_view url) = 0;
    // Opens `url`, then runs `opened`. An opener that first asks a grown-up may run it later,
    // or never when the answer is no.
    virtual void open(std::string_view url, std::function<void()> opened) {
        open(url);
        if (opened) opened();
    }
};

// The host's own opener, as the host hands it to the world (`services.urls = &opener`). Only
// the world's link gate can call it: the game reaches links through World::links(), so no link
// leaves by another road, whatever order a host sets its services up in.
class HostUrlOpener {
  public:
    HostUrlOpener();
    HostUrlOpener& operator=(UrlOpener* opener);

  private:
    friend class LinkGate;
    UrlOpener* opener_;
};

// The system's wall clock, in seconds since 1970. It may read anything: a device with a flat
// battery starts in 1970, and a grown-up may set it back or forward at any time.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::int64_t unixSeconds() const = 0;
    // The same moment on the device's calendar: the local time of day and date as seconds since
    // 1970-01-01 00:00 in the device's own time zone, so that a whole day is 86400 of them and
    // midnight a multiple (engine/platform/wall_clock.cpp: the system's time zone).
    virtual std::int64_t localSeconds() const;
};

// Whole days since 1970-01-01 on the local calendar, for a localSeconds() value.
inline std::int64_t localDay(std::int64_t localSeconds) {
    constexpr std::int64_t kDay = 86400;
    return localSeconds >= 0 ? localSeconds / kDay : -((-localSeconds + kDay - 1) / kDay);
}

struct SystemWallClock : WallClock {
    std::int64_t unixSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

class Display {
  public:
    static constexpr int kNeverSleep = -1;
    virtual ~Display() = default;
    virtual void requestResolution(int width, int height, bool fullscreen) = 0;
    virtual void setSleepTimeout(int seconds) = 0;
};

using VoiceId = std::int32_t;

// Sound output. Every play is a new voice that mixes with all others and runs to its end.
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // `label` names the voice in traces (the clip's field name where the caller knows it).
    virtual VoiceId play(const std::string& clip, float volume, float pitch, bool loop,
                         std::string_view label) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void stop(VoiceId voice) = 0;
};

// Key -> integer store that outlives the process. A missing key reads as 0.
class Preferences {
  public:
    virtual ~Preferences() = default;
    virtual int getInt(std::string_view key) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    // True once a write of this session could not be kept (a full disk, a read-only folder):
    // the values still hold in memory, but progress is not being saved.
    virtual bool saveFailed() const { return false; }
    // The writes from beginBatch() to the matching endBatch() are stored together, in one
    // durable write at the end: a crash keeps all of them or none. Batches nest (the outermost
    // one writes); the values read as set at once, and each write is traced when it is stored.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// A batch of preference writes for as long as it lives (Preferences::beginBatch).
class PreferencesBatch {
  public:
    explicit PreferencesBatch(Preferences& prefs) : prefs_(prefs) { prefs_.beginBatch(); }
    ~PreferencesBatch() { prefs_.endBatch(); }
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;

  private:
    Preferences& prefs_;
};

class Random {
  public:
    explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    // Uniform float in [0, 1).
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }

  private:
    std::mt19937_64 gen_;
};

// Services that do nothing: for tests and for hosts that lack one of them.
struct NullLog : Log {
    void write(LogLevel, std::string_view) override {}
};
struct NullTrace : Trace {
    void event(std::string_view, std::string_view) override {}
};
struct NullUrlOpener : UrlOpener {
    void open(std::string_view) override {}
};
struct NullDisplay : Display {
    void requestResolution(int, int, bool) override {}
    void setSleepTimeout(int) override {}
};
struct NullAudio : AudioSink {
    VoiceId play(const std::string&, float, float, bool, std::string_view) override { return 0; }
    void setVolume(VoiceId, float) override {}
    void setPitch(VoiceId, float) override {}
    void stop(VoiceId) override {}
};

struct NullPreferences : Preferences {
    int getInt(std::string_view) const override { return 0; }
    bool hasKey(std::string_view) const override { return false; }
    void setInt(std::string_view, int) override {}
};

// One shared do-nothing instance of each, so a default Services is complete.
template <class T> T& nullService() {
    static T instance;
    return instance;
}

inline HostUrlOpener::HostUrlOpener() : opener_(&nullService<NullUrlOpener>()) {}
inline HostUrlOpener& HostUrlOpener::operator=(UrlOpener* opener) {
    opener_ = opener ? opener : &nullService<NullUrlOpener>();
    return *this;
}

// What a world runs on. Every member starts as a do-nothing service; a host or a test replaces
// those it provides or watches.
struct Services {
    Log* log = &nullService<NullLog>();
    Trace* trace = &nullService<NullTrace>();
    HostUrlOpener urls; // the host's raw opener; links go out through World::links()
    Display* display = &nullService<NullDisplay>();
    AudioSink* audio = &nullService<NullAudio>();
    Preferences* prefs = &nullService<NullPreferences>();
    const WallClock* clock = &nullService<SystemWallClock>();
    Random random;
    // The player can see the game: the host clears it while its window is hidden or minimised,
    // its page's tab is hidden or the app is in the background, and sets it again on return.
    bool onScreen = true;
};

} // namespace eng
