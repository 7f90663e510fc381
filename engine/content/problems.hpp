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
    void add(std::string_view text) { addAt(place(), text); }
    void addAt(const Place& place, std::string_view text);
    // A problem that is always shown, even beyond kMaxKept: a limit the content ran into.
    // Problems found after it are not recorded: they come from what the limit left out.
    void addLimit(std::string_view text);

    // The current place, as a copy (it is made only when something keeps it).
    Place place() const {
        std::string subject(subject_);
        if (!field_.empty()) subject.append(".").append(field_);
        return {std::string(file_), std::string(object_), std::move(subject)};
    }
    void setPlace(Place place) {
        held_ = std::move(place);
        file_ = held_.file;
        object_ = held_.object;
        subject_ = held_.subject;
        field_ = {};
    }

    // Puts a place in force until the guard ends, then the one before it. The loader makes one
    // for every key it reads, so the file and the object path, which outlive the guard, are only
    // looked at, not copied.
    class At {
      public:
        At(Problems& problems, Place place) : At(std::move(place.subject), problems) {
            owned_.file = std::move(place.file);
            owned_.object = std::move(place.object);
            problems_.file_ = owned_.file;
            problems_.object_ = owned_.object;
        }
        // `file` and `object` must outlive the guard.
        At(Problems& problems, std::string_view file, std::string_view object, std::string subject)
            : At(std::move(subject), problems) {
            problems_.file_ = file;
            problems_.object_ = object;
        }
        // The subject "type.field" of a component's field; all four must outlive the guard.
        At(Problems& problems, std::string_view file, std::string_view object,
           std::string_view type, std::string_view field)
            : At(std::string(), problems) {
            problems_.file_ = file;
            problems_.object_ = object;
            problems_.subject_ = type;
            problems_.field_ = field;
        }
        ~At() {
            problems_.file_ = savedFile_;
            problems_.object_ = savedObject_;
            problems_.subject_ = savedSubject_;
            problems_.field_ = savedField_;
        }
        At(const At&) = delete;
        At& operator=(const At&) = delete;

      private:
        At(std::string&& subject, Problems& problems)
            : problems_(problems), savedFile_(problems.file_), savedObject_(problems.object_),
              savedSubject_(problems.subject_), savedField_(problems.field_) {
            owned_.subject = std::move(subject);
            problems_.subject_ = owned_.subject;
            problems_.field_ = {};
        }

        Problems& problems_;
        std::string_view savedFile_, savedObject_, savedSubject_, savedField_;
        Place owned_;
    };

    bool empty() const { return count_ == 0; }
    // How many problems were reported so far, each repeat and each one past the kept ones
    // included: a reader that left it unchanged found nothing wrong.
    std::size_t reported() const { return reported_; }
    // Whether the next problem's text is still kept; beyond that, costly hints can be skipped.
    bool keeping() const { return lines_.size() < kMaxKept && !limitReached_; }
    std::size_t count() const { return count_; }
    // The first kMaxKept problems, the limits reached, and a last line telling how many more
    // there were.
    std::vector<std::string> lines() const;

    static constexpr std::size_t kMaxKept = 500;

  private:
    // The current place: views into the guards in force (or into held_); a field's subject is
    // subject_ + "." + field_.
    std::string_view file_, object_, subject_, field_;
    Place held_;
    std::vector<std::string> lines_;
    std::vector<std::string> limits_;  // limits reached once lines_ was full
    std::vector<std::size_t> repeats_; // per line: the same problem again, from other uses
    std::map<std::string, std::size_t> firstOf_; // a problem's repeat key -> its line
    std::size_t count_ = 0;
    std::size_t reported_ = 0;
    bool limitReached_ = false;
};

std::string formatProblem(const Problems::Place& place, std::string_view text);

} // namespace eng
