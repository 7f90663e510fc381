// What the preferences file and the browser's store share: the values this session sees (what
// was stored, with its own writes over it), each write, or each batch of writes, stored by the
// store's own save(), and traced as stored or as lasting for the session only. A key that is not
// valid UTF-8 text is never stored; its value still holds for the session.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/platform/services.hpp"
#include "engine/prefs/pending_writes.hpp"
#include "engine/prefs/session_values.hpp"

namespace eng {

class SessionPreferences : public Preferences {
  public:
    int getInt(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    bool saveFailed() const override { return saveFailed_; }
    void beginBatch() override { pending_.begin(); }
    void endBatch() override;

  protected:
    SessionPreferences(Log& log, Trace* trace) : log_(log), trace_(trace) {}

    // Stores this session's values merged with what is stored now, those just set under the
    // keys `justSet` among them; false when they could not be kept.
    virtual bool save(std::span<const std::string> justSet) = 0;

    Log& log_;
    Trace* trace_;
    SessionValues session_;
    bool saveFailed_ = false; // a value of this session could not be kept

  private:
    PendingWrites pending_;
};

} // namespace eng
