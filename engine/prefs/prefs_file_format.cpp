/*
 * Turns preferences text into a map of integers and back. Decoding streams the text through a SAX
 * collector instead of building a document, so the entries read before a fault survive it. A
 * top-level integer first waits in pending_ and moves to values_ once the next key, the closing
 * brace or a comma found in the text proves it complete. Faults are gathered as text along the way
 * and joined into one `problem` at the end. Encoding leaves out the keys that JSON cannot hold.
 */
#include "engine/prefs/prefs_file_format.hpp"

#include "engine/core/tracking_iterator.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using json = nlohmann::json;

// dump() throws on invalid UTF-8, but the keys passed here came through the parser, which has
// already refused such text.
std::string jsonQuoted(const std::string& key) {
    return json(key).dump();
}

// Collects the top-level entries as the parser streams them. An entry is only trusted once the
// token after it is seen to be ',' or '}': in a file cut off at `"coins": 12` the number may
// have been 1250.
class EntryCollector : public nlohmann::json_sax<json> {
  public:
    // `furthest` points to the caller's pointer, which moves on as the parser reads; the collector
    // looks through it to learn where in `text` the parser is.
    EntryCollector(std::string_view text, const char* const* furthest)
        : text_(text), furthest_(furthest) {}

    // Moves the collected values out, so it is called once, after the parse. A fault in the
    // structure comes first in `problem`, then dropped entries, then repeated keys, parted by ";
    // ".
    DecodedPrefs result() && {
        DecodedPrefs out{std::move(values_), std::move(structure_)};
        auto tell = [&](const std::string& text) {
            out.problem = out.problem.empty() ? text : out.problem + "; " + text;
        };
        if (dropped_ > 0) {
            std::string entries = firstBadEntry_;
            if (dropped_ > 1) entries += " (" + std::to_string(dropped_) + " entries dropped)";
            tell(entries);
        }
        if (duplicates_ > 0) {
            std::string twice = "entry " + jsonQuoted(firstDuplicate_) +
                                " is given more than once (its last value is kept)";
            if (duplicates_ > 1)
                twice += " (" + std::to_string(duplicates_) + " entries given again)";
            tell(twice);
        }
        return out;
    }

    bool null() override { return scalar("is null, not a number"); }
    bool boolean(bool) override { return scalar("is true/false, not a number"); }
    bool number_integer(number_integer_t v) override { return integer(v); }
    bool number_unsigned(number_unsigned_t v) override {
        // Must be checked before the cast: 18446744073709551615 would become -1 as a signed number
        // and pass the range check in integer().
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
            return scalar("is outside the 32-bit range");
        return integer(static_cast<number_integer_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override {
        return scalar("is not a whole number");
    }
    bool string(string_t&) override { return scalar("holds text, not a number"); }
    bool binary(binary_t&) override { return scalar("holds binary data, not a number"); }

    bool start_object(std::size_t) override { return open("holds a nested object, not a number"); }
    bool start_array(std::size_t) override {
        // Returning false stops the parser, so nothing inside a top-level list is looked at.
        if (depth_ == 0) return notAnObject("a list");
        return open("holds a list, not a number");
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        // Keys of nested objects are passed over: in `{"a": {"b": 1}}` the entry "a" is dropped as
        // a whole and "b" is neither kept nor counted.
        if (depth_ == 1) {
            // The parser reports a further key only after a comma, so the number before it is
            // complete.
            commitPending();
            key_ = std::move(k);
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        // The error may lie beyond a sound entry: `{"coins": 12, "ge` keeps coins, as its comma
        // was read, while `{"coins": 12` loses it.
        if (pending_ && commaFollowsPending()) commitPending();
        pending_.reset();
        if (position >= text_.size())
            structure_ = "it is cut off after " + std::to_string(text_.size()) + " bytes";
        else
            structure_ = "it is not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

  private:
    bool integer(number_integer_t v) {
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return scalar("is outside the 32-bit range");
        if (depth_ == 0) return notAnObject("a single value");
        if (depth_ == 1) {
            // Held back, not stored yet. For `{"a":12}` the parser has read up to and including
            // the brace, 8 characters, so pendingEnd_ becomes 7, the index just after the number.
            pending_.emplace(key_, static_cast<int>(v));
            // The parser has just read one character past the number to see where it ends.
            pendingEnd_ = static_cast<std::size_t>(*furthest_ - text_.data()) - 1;
        }
        return true;
    }

    bool scalar(const char* what) {
        if (depth_ == 0) return notAnObject("a single value");
        if (depth_ == 1) drop(what);
        return true;
    }

    bool open(const char* whatAsValue) {
        // At depth 0 this is the document's own object, which is no entry; deeper than 1, the
        // enclosing entry has been dropped already.
        if (depth_ == 1) drop(whatAsValue);
        ++depth_;
        return true;
    }

    bool close() {
        // Back at depth 0 the document's own brace has closed, which proves the last number
        // complete just as a comma would.
        if (--depth_ == 0) {
            commitPending();
            checkNothingFollows(static_cast<std::size_t>(*furthest_ - text_.data()));
        }
        return true;
    }

    // The parser stops at a NUL byte as if the text ended there, so look past it ourselves.
    void checkNothingFollows(std::size_t end) {
        // `end` is the index just after the closing brace. The message counts bytes from 1: a NUL
        // right after `{}` is at index 2 and is told as byte 3. The values already read are kept.
        for (std::size_t i = end; i < text_.size(); ++i)
            if (!isJsonSpace(text_[i])) {
                structure_ =
                    "it has stray bytes after its end (from byte " + std::to_string(i + 1) + ")";
                return;
            }
    }

    static bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    bool notAnObject(const char* holds) {
        structure_ = std::string("it holds ") + holds + ", not a JSON object";
        return false;
    }

    void drop(const char* what) {
        // Only the first bad entry is described; the others just add to the count that result()
        // reports.
        if (dropped_++ == 0) firstBadEntry_ = "entry " + jsonQuoted(key_) + " " + what;
    }

    bool commaFollowsPending() const {
        std::size_t i = pendingEnd_;
        while (i < text_.size() &&
               (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\n' || text_[i] == '\r'))
            ++i;
        return i < text_.size() && text_[i] == ',';
    }

    // A key given twice keeps its last value, as JSON readers do, and says so.
    void commitPending() {
        if (pending_) {
            auto [it, fresh] =
                values_.insert_or_assign(std::move(pending_->first), pending_->second);
            // For `{"a": 1, "a": 2}` the second insert replaces 1 with 2 and reports that nothing
            // new was added, which counts one duplicate.
            if (!fresh && duplicates_++ == 0) firstDuplicate_ = it->first;
        }
        pending_.reset();
    }

    std::string_view text_;
    const char* const* furthest_;
    // Has a meaning only while pending_ holds an entry.
    std::size_t pendingEnd_ = 0;
    // 0 outside the document's object, 1 among its entries, more inside a nested value.
    int depth_ = 0;
    std::string key_;
    std::optional<std::pair<std::string, int>> pending_;
    PrefsValues values_;
    std::string structure_;
    std::string firstBadEntry_;
    int dropped_ = 0;
    std::string firstDuplicate_;
    int duplicates_ = 0;
};

} // namespace

DecodedPrefs decodePrefs(std::string_view text) {
    // Empty text counts as damage, unlike a missing file, which never gets here.
    if (text.empty()) return {{}, "it is empty"};
    const char* furthest = text.data();
    EntryCollector collector(text, &furthest);
    // The result can be ignored: whatever stops the parse early has set structure_ first.
    json::sax_parse(TrackingIterator(text.data(), &furthest),
                    TrackingIterator(text.data() + text.size(), &furthest), &collector);
    return std::move(collector).result();
}

bool isStorableKey(std::string_view key) {
    try {
        (void)json(std::string(key)).dump();
        // dump() is what checks the text: by default it throws type_error on invalid UTF-8.
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string encodePrefs(const PrefsValues& values) {
    // Starts as an object so that an empty map is written as `{}`; a default json value would be
    // written as `null`.
    json object = json::object();
    for (const auto& [key, value] : values)
        if (isStorableKey(key)) object[key] = value;
    return object.dump(2) + "\n";
}

} // namespace eng
