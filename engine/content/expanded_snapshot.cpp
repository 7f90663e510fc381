/*
 * Turns expanded trees into bytes and back. Writing runs through one SnapshotWriter, which numbers
 * strings and values as it meets them while the source and tree tables grow in buffers of their
 * own; its two tables are taken last, and sealExpandedSnapshot puts the header in front.
 * ExpandedSnapshot::read checks the header and fingerprint, then SnapshotReader walks the body
 * once, in the order strings, sources, values, trees, so that a place in a table always refers to
 * something already read. The finished trees hold views and pointers into the snapshot's own
 * tables and live only as long as it does.
 */
#include "engine/content/expanded_snapshot.hpp"

#include "engine/content/content_hash.hpp"
#include "engine/content/limits.hpp"
#include "engine/content/little_endian.hpp"

#include <bit>
#include <cstring>
#include <unordered_map>

namespace eng {

namespace {

// Eight characters with no ending zero, so sizeof is exactly the number of bytes written and
// compared.
constexpr char kMagic[8] = {'E', 'x', 'p', 'T', 'r', 'e', 'e', 's'};
// Must change whenever the layout of the header, a table or a tagged value does: read() refuses
// every number but this one, and that keeps old bytes from being read by new rules.
constexpr std::uint32_t kFormatVersion = 1;
// Comes to 40: the magic at 0, the version at 8, four zero bytes at 12, the stamp at 16, the
// body's length at 24, its fingerprint at 32. read() and sealExpandedSnapshot() both rely on these
// places.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4 + 4 + 8 + 8 + 8;
// Values nest at most this deep: what the expander makes stays within kMaxValueDepth, a file's
// own values within kMaxJsonDepth.
constexpr int kMaxSnapshotValueDepth =
    content_limits::kMaxValueDepth + content_limits::kMaxJsonDepth;

// The byte in front of each encoded value. The numbers, Null 0 to Object 8, are part of the file
// format, so reordering them or inserting one in the middle changes what existing bytes mean.
enum class Tag : std::uint8_t {
    Null,
    False,
    True,
    Integer,
    Unsigned,
    Float,
    String,
    Array,
    Object
};

// Does no bounds check: the caller makes sure that Bytes bytes can be read at p, as read() does
// with the header size and fixed() with left().
template <int Bytes> std::uint64_t get(const char* p) {
    return loadLittle<Bytes>(p);
}

// A double's bits and back (memcpy: the web's standard library has no std::bit_cast).
std::uint64_t bitsOf(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Collects the string and value tables while the trees are written. The numbers it hands out are
// places in those tables, so both tables are complete only after the last call of string(),
// value() or object().
class SnapshotWriter {
  public:
    // The place of s in the string table, adding it when new. Writing "a", "b", "a" gives 0, 1, 0
    // and a table of two.
    std::uint32_t string(std::string_view s) {
        auto [it, fresh] =
            stringIds_.try_emplace(std::string(s), static_cast<std::uint32_t>(order_.size()));
        if (fresh) order_.push_back(&it->first);
        return it->second;
    }

    // A value the trees point at, written once however often it is named: equal values the
    // expander made apart become one, which the builder then reads once (reading a value
    // depends on nothing but the value).
    std::uint32_t value(const nlohmann::json* v) {
        // The address is tried first, which spares encoding a value again when many keys share it.
        // This holds only while the JSON values stay alive and unchanged for as long as the writer
        // is used.
        if (auto known = valueIds_.find(v); known != valueIds_.end()) return known->second;
        std::string encoded;
        encode(*v, encoded);
        // Equal values give equal bytes, since strings are written as table places and object
        // members come in key order. The new id is the count before the insertion, and the bytes
        // are appended in the same order, so an id is also the value's place in the table.
        auto [it, fresh] =
            encodedIds_.try_emplace(encoded, static_cast<std::uint32_t>(encodedIds_.size()));
        if (fresh) values_ += encoded;
        valueIds_.emplace(v, it->second);
        return it->second;
    }

    // Writes an object and then its children, depth first. The least it can take is 17 bytes:
    // file, label and key count at 4 each, the components mark at 1 and the child count at 4. The
    // reader's counts depend on that figure, so a new field here must change it there.
    void object(const ExpandedObject& o, std::string& out) {
        putLittle<4>(out, string(o.file));
        putLittle<4>(out, string(o.label));
        keys(o.keys, out);
        // The mark keeps "no component list" apart from an empty list, which is written as 1
        // followed by a count of 0.
        out.push_back(o.components ? 1 : 0);
        if (o.components) {
            putLittle<4>(out, static_cast<std::uint32_t>(o.components->size()));
            for (const ExpandedComponent& c : *o.components) {
                // Shifted by one so that 0 can mean a component without a whole value: value 0 is
                // written as 1, value 4 as 5.
                putLittle<4>(out, c.whole ? value(c.whole) + 1 : 0);
                keys(c.keys, out);
            }
        }
        putLittle<4>(out, static_cast<std::uint32_t>(o.children.size()));
        for (const ExpandedObject& child : o.children)
            object(child, out);
    }

    std::string stringTable() const {
        std::string out;
        putLittle<4>(out, static_cast<std::uint32_t>(order_.size()));
        for (const std::string* s : order_) {
            putLittle<4>(out, static_cast<std::uint32_t>(s->size()));
            out += *s;
        }
        return out;
    }

    // One entry is counted for each distinct encoding, which matches values_ because value()
    // appends there only when the encoding is new.
    std::string valueTable() const {
        std::string out;
        putLittle<4>(out, static_cast<std::uint32_t>(encodedIds_.size()));
        return out + values_;
    }

  private:
    void keys(const ExpandedKeys& keys, std::string& out) {
        putLittle<4>(out, static_cast<std::uint32_t>(keys.end() - keys.begin()));
        for (const ExpandedKeys::Entry& e : keys) {
            putLittle<4>(out, string(e.key));
            putLittle<4>(out, value(e.value));
        }
    }

    // Appends the tag and then the payload. An array or object writes its count and encodes its
    // items in place; only strings go through a table.
    void encode(const nlohmann::json& v, std::string& out) {
        using T = nlohmann::json::value_t;
        switch (v.type()) {
        case T::boolean:
            out.push_back(static_cast<char>(v.get<bool>() ? Tag::True : Tag::False));
            return;
        case T::number_integer:
            out.push_back(static_cast<char>(Tag::Integer));
            // A negative number travels as its two's complement bits: -1 becomes eight 0xFF bytes,
            // and the reader's cast to std::int64_t brings it back.
            putLittle<8>(out, static_cast<std::uint64_t>(v.get<std::int64_t>()));
            return;
        case T::number_unsigned:
            out.push_back(static_cast<char>(Tag::Unsigned));
            putLittle<8>(out, v.get<std::uint64_t>());
            return;
        case T::number_float:
            out.push_back(static_cast<char>(Tag::Float));
            // The bits are stored rather than a decimal text, so the double comes back exactly.
            putLittle<8>(out, bitsOf(v.get<double>()));
            return;
        case T::string:
            out.push_back(static_cast<char>(Tag::String));
            putLittle<4>(out, string(v.get_ref<const std::string&>()));
            return;
        case T::array:
            out.push_back(static_cast<char>(Tag::Array));
            putLittle<4>(out, static_cast<std::uint32_t>(v.size()));
            for (const nlohmann::json& item : v)
                encode(item, out);
            return;
        case T::object:
            out.push_back(static_cast<char>(Tag::Object));
            putLittle<4>(out, static_cast<std::uint32_t>(v.size()));
            for (auto it = v.begin(); it != v.end(); ++it) {
                putLittle<4>(out, string(it.key()));
                encode(*it, out);
            }
            return;
        default: // null; content holds no binary values and no discarded ones
            out.push_back(static_cast<char>(Tag::Null));
            return;
        }
    }

    std::unordered_map<std::string, std::uint32_t> stringIds_;
    // Points at the map's own keys, which stay where they are when an unordered_map rehashes.
    // Entries must not be erased while this list is in use.
    std::vector<const std::string*> order_;
    std::unordered_map<const nlohmann::json*, std::uint32_t> valueIds_;
    std::unordered_map<std::string, std::uint32_t> encodedIds_;
    std::string values_;
};

} // namespace

// Reads the body into a snapshot, checking every count against the bytes left and every place
// in a table against the table's size. The first thing wrong ends the read.
class SnapshotReader {
  public:
    SnapshotReader(std::string_view body, ExpandedSnapshot& out,
                   const ExpandedSnapshot::SourcesCheck& sourcesCheck)
        : body_(body), out_(out), sourcesCheck_(sourcesCheck) {}

    // Fills the snapshot table by table. Each vector is sized before its elements are read and
    // never grows afterwards, because views into strings_ and pointers into values_ would dangle
    // if the elements moved.
    bool readAll() {
        std::uint32_t n = 0;
        if (!count(n, 4)) return false;
        out_.strings_.resize(n);
        for (std::string& s : out_.strings_) {
            std::uint32_t length = 0;
            if (!u32(length)) return false;
            if (length > left()) return fail("a string runs past the end");
            s.assign(body_.data() + at_, length);
            at_ += length;
        }
        // A source takes 20 bytes: a string place of 4, then size and hash of 8 each.
        if (!count(n, 20)) return false;
        out_.sources_.resize(n);
        for (SnapshotSource& source : out_.sources_) {
            std::string_view path;
            if (!stringAt(path) || !u64(source.size) || !u64(source.hash)) return false;
            source.path = path;
        }
        if (sourcesCheck_) {
            // A stale result ends the read without setting why_; read() tells the two cases apart
            // by whether stale() is empty.
            stale_ = sourcesCheck_(out_.sources_);
            if (!stale_.empty()) return false;
        }
        if (!count(n, 1)) return false;
        out_.values_.resize(n);
        for (nlohmann::json& v : out_.values_)
            if (!value(v, 0)) return false;
        // A tree takes at least 8 bytes for its two string places and 17 for the smallest object.
        if (!count(n, 8 + 17)) return false;
        out_.trees_.resize(n);
        for (ExpandedSnapshot::Tree& tree : out_.trees_)
            if (!stringAt(tree.file) || !stringAt(tree.listedAs) || !object(tree.root, 0))
                return false;
        // The trees come last, so bytes left over mean that the counts and the content disagree.
        if (at_ != body_.size()) return fail("bytes follow the last tree");
        return true;
    }

    const std::string& why() const { return why_; }
    // Why the source files no longer match, when that ended the read.
    const std::string& stale() const { return stale_; }

  private:
    // Cannot wrap below zero, since at_ moves forward only after a check that the bytes are there.
    std::size_t left() const { return body_.size() - at_; }

    // The place counts from the start of the file, header included: position 12 in the body is
    // reported as byte 52. A number cut short is named by its first byte, a bad table place by the
    // byte after it.
    bool fail(const std::string& what) {
        why_ = what + " (at byte " + std::to_string(kHeaderBytes + at_) + ")";
        return false;
    }

    template <int Bytes, class T> bool fixed(T& v) {
        if (left() < static_cast<std::size_t>(Bytes)) return fail("it is cut short");
        v = static_cast<T>(get<Bytes>(body_.data() + at_));
        at_ += static_cast<std::size_t>(Bytes);
        return true;
    }
    bool u8(std::uint8_t& v) { return fixed<1>(v); }
    bool u32(std::uint32_t& v) { return fixed<4>(v); }
    bool u64(std::uint64_t& v) { return fixed<8>(v); }

    // A count of things each taking at least `least` bytes: never more than the bytes left hold.
    bool count(std::uint32_t& n, std::size_t least) {
        if (!u32(n)) return false;
        // Dividing avoids the overflow that n * least could have. With 30 bytes left and 8 needed
        // for each thing, 3 passes and 4 is refused, so a damaged count cannot ask for a huge
        // resize.
        if (n > left() / least)
            return fail("a count of " + std::to_string(n) + " runs past the end");
        return true;
    }

    bool stringAt(std::string_view& s) {
        std::uint32_t i = 0;
        if (!u32(i)) return false;
        if (i >= out_.strings_.size())
            return fail("string " + std::to_string(i) + " is not in the table");
        s = out_.strings_[i];
        return true;
    }

    bool valueAt(const nlohmann::json*& v) {
        std::uint32_t i = 0;
        if (!u32(i)) return false;
        if (i >= out_.values_.size())
            return fail("value " + std::to_string(i) + " is not in the table");
        v = &out_.values_[i];
        return true;
    }

    // Reads one value into v, calling itself for nested ones. The depth limit bounds the
    // recursion; a value in the table starts at depth 0.
    bool value(nlohmann::json& v, int depth) {
        if (depth > kMaxSnapshotValueDepth) return fail("values nest too deep");
        std::uint8_t tag = 0;
        if (!u8(tag)) return false;
        std::uint64_t word = 0;
        std::uint32_t n = 0;
        std::string_view s;
        switch (static_cast<Tag>(tag)) {
        case Tag::Null:
            v = nullptr;
            return true;
        case Tag::False:
        case Tag::True:
            v = static_cast<Tag>(tag) == Tag::True;
            return true;
        case Tag::Integer:
            if (!u64(word)) return false;
            // Integer and Unsigned are assigned as different C++ types, so the JSON value keeps
            // the same number kind it had when written.
            v = static_cast<std::int64_t>(word);
            return true;
        case Tag::Unsigned:
            if (!u64(word)) return false;
            v = word;
            return true;
        case Tag::Float:
            if (!u64(word)) return false;
            v = doubleOf(word);
            return true;
        case Tag::String:
            if (!stringAt(s)) return false;
            v = std::string(s);
            return true;
        case Tag::Array: {
            if (!count(n, 1)) return false;
            v = nlohmann::json::array();
            auto& items = v.get_ref<nlohmann::json::array_t&>();
            items.resize(n);
            for (nlohmann::json& item : items)
                if (!value(item, depth + 1)) return false;
            return true;
        }
        case Tag::Object: {
            // A member takes at least 5 bytes: 4 for the key's place and 1 for the tag of its
            // value.
            if (!count(n, 5)) return false;
            v = nlohmann::json::object();
            auto& members = v.get_ref<nlohmann::json::object_t&>();
            std::string_view previous;
            for (std::uint32_t i = 0; i < n; ++i) {
                std::string_view key;
                if (!stringAt(key)) return false;
                // Strictly rising order also refuses a repeated key. The writer meets it because a
                // JSON object iterates by key, and it makes the hint at the end the right place
                // for each insertion.
                if (i > 0 && !(previous < key)) return fail("an object's keys are out of order");
                previous = key;
                auto it = members.emplace_hint(members.end(), std::string(key), nullptr);
                if (!value(it->second, depth + 1)) return false;
            }
            return true;
        }
        }
        // Reached by a byte that matches no Tag, such as 9.
        return fail("no value is tagged " + std::to_string(tag));
    }

    // Each entry is a string place and a value place of 4 bytes each. The values are not copied:
    // the keys point into the snapshot's value table.
    bool keys(ExpandedKeys& keys) {
        std::uint32_t n = 0;
        if (!count(n, 8)) return false;
        keys.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::string_view key;
            const nlohmann::json* v = nullptr;
            if (!stringAt(key) || !valueAt(v)) return false;
            if (!keys.append(key, v)) return fail("an object's keys are out of order");
        }
        return true;
    }

    // Mirrors SnapshotWriter::object field for field; the two must change together.
    bool object(ExpandedObject& o, int depth) {
        if (depth > content_limits::kMaxTreeDepth) return fail("objects nest too deep");
        std::string_view label;
        if (!stringAt(o.file) || !stringAt(label) || !keys(o.keys)) return false;
        o.label = label;
        std::uint8_t hasComponents = 0;
        if (!u8(hasComponents)) return false;
        if (hasComponents > 1)
            return fail("an object's components are marked " + std::to_string(hasComponents));
        std::uint32_t n = 0;
        if (hasComponents) {
            if (!count(n, 8)) return false;
            o.components.emplace(n);
            for (ExpandedComponent& c : *o.components) {
                std::uint32_t whole = 0;
                if (!u32(whole)) return false;
                // The stored number is one higher than the place, so it may equal the table's
                // size: with 3 values, 3 means values_[2] and 4 is refused.
                if (whole > out_.values_.size())
                    return fail("value " + std::to_string(whole - 1) + " is not in the table");
                if (whole > 0) c.whole = &out_.values_[whole - 1];
                if (!keys(c.keys)) return false;
            }
        }
        if (!count(n, 17)) return false;
        // Sized at once and then filled in place, with the count already held to 17 bytes a child.
        o.children.resize(n);
        for (ExpandedObject& child : o.children)
            if (!object(child, depth + 1)) return false;
        return true;
    }

    std::string_view body_;
    ExpandedSnapshot& out_;
    // Kept by reference, so the check passed in must outlive the reader.
    const ExpandedSnapshot::SourcesCheck& sourcesCheck_;
    std::size_t at_ = 0;
    std::string why_;
    std::string stale_;
};

std::unique_ptr<ExpandedSnapshot> ExpandedSnapshot::read(std::string_view bytes,
                                                         std::uint64_t codeStamp, std::string& why,
                                                         const SourcesCheck& sourcesCheck) {
    // The size comes first because everything below reads header fields at fixed places.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        why = "it is not a snapshot of expanded templates";
        return nullptr;
    }
    const char* p = bytes.data() + sizeof kMagic;
    const std::uint64_t version = get<4>(p);
    const std::uint64_t stamp = get<8>(p + 8);
    const std::uint64_t length = get<8>(p + 16);
    const std::uint64_t fingerprint = get<8>(p + 24);
    if (version != kFormatVersion) {
        why = "it is in format " + std::to_string(version) + ", this game reads format " +
              std::to_string(kFormatVersion);
        return nullptr;
    }
    if (stamp != codeStamp) {
        why = "it was made by another version of the content code";
        return nullptr;
    }
    const std::string_view body = bytes.substr(kHeaderBytes);
    if (length != body.size()) {
        why = "its body is " + std::to_string(body.size()) + " bytes, its header says " +
              std::to_string(length);
        return nullptr;
    }
    // Checked before any parsing, so accidental damage is reported as damage and not as some odd
    // malformed count.
    if (contentHash(body) != fingerprint) {
        why = "it is damaged (its bytes do not match its fingerprint)";
        return nullptr;
    }
    auto snapshot = std::make_unique<ExpandedSnapshot>();
    SnapshotReader reader(body, *snapshot, sourcesCheck);
    if (!reader.readAll()) {
        // The half-filled snapshot is dropped here; a caller gets a complete one or null.
        why = reader.stale().empty() ? "it is malformed: " + reader.why() : reader.stale();
        return nullptr;
    }
    return snapshot;
}

const ExpandedObject* ExpandedSnapshot::tree(std::string_view file,
                                             std::string_view listedAs) const {
    // Both names must match, as one file may be listed in more than one way. The pointer is valid
    // while the snapshot lives.
    for (const Tree& t : trees_)
        if (t.file == file && t.listedAs == listedAs) return &t.root;
    return nullptr;
}

std::string writeExpandedSnapshot(const std::vector<SnapshotSource>& sources,
                                  const std::vector<SnapshotTreeToWrite>& trees,
                                  std::uint64_t codeStamp) {
    // One writer serves both tables, so a source path and a tree's file with the same text share
    // one string. Each tree's root must not be null.
    SnapshotWriter writer;
    std::string sourceTable, treeTable;
    putLittle<4>(sourceTable, static_cast<std::uint32_t>(sources.size()));
    for (const SnapshotSource& source : sources) {
        putLittle<4>(sourceTable, writer.string(source.path));
        putLittle<8>(sourceTable, source.size);
        putLittle<8>(sourceTable, source.hash);
    }
    putLittle<4>(treeTable, static_cast<std::uint32_t>(trees.size()));
    for (const SnapshotTreeToWrite& tree : trees) {
        putLittle<4>(treeTable, writer.string(tree.file));
        putLittle<4>(treeTable, writer.string(tree.listedAs));
        writer.object(*tree.root, treeTable);
    }
    // The string and value tables are asked for only now, when nothing can add to them any more.
    return sealExpandedSnapshot(
        writer.stringTable() + sourceTable + writer.valueTable() + treeTable, codeStamp);
}

std::string sealExpandedSnapshot(std::string_view body, std::uint64_t codeStamp) {
    std::string out(kMagic, sizeof kMagic);
    putLittle<4>(out, kFormatVersion);
    // Four zero bytes that bring the stamp to byte 16; read() skips them.
    putLittle<4>(out, 0);
    putLittle<8>(out, codeStamp);
    putLittle<8>(out, body.size());
    putLittle<8>(out, contentHash(body));
    return out.append(body);
}

} // namespace eng
