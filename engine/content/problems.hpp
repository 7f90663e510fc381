// Problems found in content, one line each, "file: object path: subject: problem", written for
// the author who has to fix them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Problems {
  public:
    // Where a problem is: the file (relative to the content folder), the object's path from its
    // template root, and what was being read there ("Image.color", "rect", "use \"x.json\"").
    // The object and the subject may be empty.
    struct Place {
        std::string file;
        std::string object;
        std::string subject;
    };

    // Records a problem at the current place.
    void add(std::string_view text) { addAt(place_, text); }
    void addAt(const Place& place, std::string_view text);
    // A problem that is always shown, even beyond kMaxKept: a limit the content ran into.
    void addLimit(std::string_view text);

    const Place& place() const { return place_; }
    void setPlace(Place place) { place_ = std::move(place); }

    // Puts `place` in force until the guard ends, then the one before it.
    class At {
      public:
        At(Problems& problems, Place place) : problems_(problems), saved_(problems.place_) {
            problems_.place_ = std::move(place);
        }
        ~At() { problems_.place_ = std::move(saved_); }
        At(const At&) = delete;
        At& operator=(const At&) = delete;

      private:
        Problems& problems_;
        Place saved_;
    };

    bool empty() const { return count_ == 0; }
    // Whether the next problem's text is still kept; beyond that, costly hints can be skipped.
    bool keeping() const { return lines_.size() < kMaxKept; }
    std::size_t count() const { return count_; }
    // The first kMaxKept problems, the limits reached, and a last line telling how many more
    // there were.
    std::vector<std::string> lines() const;

    static constexpr std::size_t kMaxKept = 500;

  private:
    Place place_;
    std::vector<std::string> lines_;
    std::vector<std::string> limits_;  // limits reached once lines_ was full
    std::vector<std::size_t> repeats_; // per line: the same problem again, from other uses
    std::map<std::string, std::size_t> firstOf_; // a problem's repeat key -> its line
    std::size_t count_ = 0;
};

std::string formatProblem(const Problems::Place& place, std::string_view text);

} // namespace eng
