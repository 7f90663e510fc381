// The values one game sees, and those it wrote itself this session. Another game on the same
// store (a second window, a second tab) or another program may change what is stored at any
// time, so every write starts from what is stored then and puts this session's own values over
// it: no value that either of them wrote is lost, and the last write of a key wins.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file_format.hpp"

namespace eng {

class SessionValues {
  public:
    const PrefsValues& values() const { return values_; }

    // The values stored at the start of the session.
    void adopt(PrefsValues stored);
    // A value this session writes; it is put over whatever is stored until it is stored.
    void set(std::string_view key, int value);
    // A value of this session that is never to be stored (its key cannot be, or it would make
    // the stored document too large); it still holds for the session.
    void keepOut(std::string_view key);

    // What to store: `stored` with this session's own values put over it. A value of this
    // session that was stored and has since been changed by another writer is theirs now (the
    // last write of a key wins); one that has gone missing (a writer that had not seen it) is
    // put back. What the game sees becomes the same.
    PrefsValues merged(const PrefsValues& stored);
    // The document last merged is stored: this session's values in it are confirmed.
    void confirmStored();

  private:
    struct Own {
        int value = 0;
        bool stored = false;
    };
    PrefsValues values_;
    std::map<std::string, Own, std::less<>> own_;
    std::set<std::string, std::less<>> keptOut_;
};

// The document for `stored` merged with `session`, as text within the reader's cap: when the
// values just set under the keys `justSet` would make it too large, they are kept out (said in
// `refused`) and the document is made without them.
std::string documentWithinCap(SessionValues& session, const PrefsValues& stored,
                              std::span<const std::string> justSet, std::string& refused);

} // namespace eng
