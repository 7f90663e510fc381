// The snapshot of expanded templates: a start from it builds what a full read builds; a snapshot
// that is missing, stale, damaged, in another format or from other code is passed over with a
// reason and the content read in full; an edited content with problems is refused with the very
// problems a full read finds; and no bytes, however broken, get the reader past its input.
#include "content_test_support.hpp"

#include "engine/content/content_hash.hpp"
#include "engine/content/content_snapshot.hpp"
#include "engine/content/expanded_snapshot.hpp"

#include <functional>
#include <sstream>

using namespace eng;
using namespace content_test;

namespace {

// Builds the same small content by different routes and compares the results as text. The fixture
// supplies the files; snapshotBytes() turns them into a snapshot with a full read, and loadInto()
// loads them into a chosen world with or without leave to use that snapshot. described() flattens
// a result to text, so that two worlds can be compared with one string comparison. The later tests
// go below the loader: they hand altered bodies straight to the snapshot reader, and altered text
// to the content hash.
constexpr std::size_t kHeaderBytes = 40; // magic, version, spare, stamp, length, fingerprint

class ContentSnapshot : public ContentTest {
  protected:
    // Runs after the base constructor has filled source.files, so it replaces the plain menu and
    // adds a prefab. The repeat runs i from 1 to 3 and yields Cell1, Cell2 and Cell3, the names
    // that Pointer's buddy and friends refer to; cell 2 gets the label "cell 2" and the count 2.
    ContentSnapshot() {
        source.files["screens/menu.json"] = R"({"name": "Menu", "rect": {"size": [1280, 720]},
            "components": [{"type": "Tag"}], "children": [
            {"use": "prefabs/cell.json", "repeat": {"var": "i", "from": 1, "to": 3},
             "with": {"label": "cell"}},
            {"name": "Pointer", "active": false, "position": [1.5, -2], "scale": 2,
             "components": [{"type": "Probe", "buddy": "Cell2", "friends": ["Cell1", "Cell3"],
               "tag": "template:Menu", "count": -7, "speed": -0.25,
               "onTap": [{"target": "template:Menu", "method": "Tag.step", "arg": 3}]}]}]})";
        source.files["prefabs/cell.json"] = R"({"name": "Cell${i}", "rotation": 15,
            "components": [{"type": "Probe", "label": "${label} ${i}", "count": "${i}"},
                           {"type": "Tag"}]})";
    }

    // The snapshot the build would write for the content as it stands.
    std::string snapshotBytes() {
        // The bytes are all that is kept, so the world can be thrown away. Asking for a full read
        // keeps the result independent of a snapshot already lying in source.
        World scratch(services);
        LoadOptions options;
        options.read = ContentRead::Full;
        options.makeSnapshot = true;
        LoadResult r = loadContent(source, scratch, registry, options);
        EXPECT_TRUE(r.ok) << joined(r.problems);
        EXPECT_FALSE(r.snapshot.empty());
        return r.snapshot;
    }

    // The result points at objects that look up their references through their world, so `into`
    // must outlive any use of the result, described() included.
    LoadResult loadInto(World& into, ContentRead read) {
        LoadOptions options;
        options.read = read;
        return loadContent(source, into, registry, options);
    }

    // Every template as built: names, placement and each component's fields and references.
    static std::string described(const LoadResult& r) {
        // References are printed as the names they resolve to, not as ids, because the two results
        // compared live in different worlds. A reference that resolves to nothing prints as "-".
        std::ostringstream out;
        // A std::function captured by reference, because the lambda has to call itself for the
        // children. Depth only sets the indent, which makes a child hung on the wrong parent show
        // up as a difference.
        std::function<void(const Object&, int)> walk = [&](const Object& o, int depth) {
            out << std::string(2 * depth, ' ') << o.name << " active " << o.activeSelf() << " at "
                << o.localPosition().x << "," << o.localPosition().y << " scale " << o.localScale.x
                << " turn " << o.localEuler.z << " rect " << o.hasRect();
            for (const auto& c : o.components()) {
                out << " [" << c->typeName();
                if (const auto* p = dynamic_cast<const Probe*>(c.get())) {
                    out << " " << p->label << " " << p->count << " " << p->speed;
                    const Object* buddy = o.world().get(p->buddy);
                    out << " buddy " << (buddy ? buddy->name : "-");
                    for (ObjectId f : p->friends)
                        out << " friend " << (o.world().get(f) ? o.world().get(f)->name : "-");
                    const Object* tagged = o.world().get(p->tag.object);
                    out << " tag " << (tagged ? tagged->name : "-");
                    out << " calls " << p->onTap.size();
                }
                out << "]";
            }
            out << "\n";
            for (const Object* child : o.children())
                walk(*child, depth + 1);
        };
        if (r.boot) walk(*r.boot, 0);
        for (const Object* t : r.templates)
            walk(*t, 0);
        return out.str();
    }
};

TEST_F(ContentSnapshot, BuildsWhatAFullReadBuilds) {
    source.files[kExpandedSnapshotFile] = snapshotBytes();
    World full(services), fromSnapshot(services);
    LoadResult expected = loadInto(full, ContentRead::Full);
    LoadResult got = loadInto(fromSnapshot, ContentRead::SnapshotWhenCurrent);
    ASSERT_TRUE(got.ok) << joined(got.problems);
    // An empty note means the snapshot was not passed over. Without this check a silent fall back
    // to a full read would pass the comparison below just as well.
    EXPECT_EQ(got.snapshotNote, "");
    EXPECT_EQ(described(got), described(expected));
    // Equal descriptions could both be empty, so this makes sure that the repeated cells were
    // really built.
    EXPECT_NE(described(got).find("Cell2 active 1"), std::string::npos) << described(got);
}

// Each way a snapshot can be unfit, and the reason given for passing it over.
TEST_F(ContentSnapshot, AnUnfitSnapshotIsPassedOverAndTheContentReadInFull) {
    // `spoil` may edit the source, the snapshot's bytes or both; `reason` need only be a part of
    // the note.
    struct Case {
        const char* what;
        std::function<void(MemorySource&, std::string&)> spoil;
        const char* reason;
    };
    // Byte 8 falls in the header's version and byte 16 in its code stamp, which is why the first
    // is reported as format 9 and the second as other content code. Dropping the last 3 bytes
    // leaves the header naming a longer body than there is.
    const Case cases[] = {
        {"none", [](MemorySource& s, std::string&) { s.files.erase(kExpandedSnapshotFile); },
         "there is none"},
        {"a fragment edited",
         [](MemorySource& s, std::string&) {
             // The turn goes from 15 to 30, the number leaves the label and the Tag is gone, so a
             // cell taken from the stale snapshot would show in the description.
             s.files["prefabs/cell.json"] = R"({"name": "Cell${i}", "rotation": 30,
                 "components": [{"type": "Probe", "label": "${label}", "count": "${i}"}]})";
         },
         "prefabs/cell.json has changed since it was made"},
        {"the manifest edited", [](MemorySource& s, std::string&) { s.files["game.json"] += " "; },
         "game.json has changed since it was made"},
        {"a byte of the body turned",
         [](MemorySource&, std::string& b) { b[b.size() / 2] ^= 0x20; },
         "it is damaged (its bytes do not match its fingerprint)"},
        {"cut short", [](MemorySource&, std::string& b) { b.resize(b.size() - 3); },
         "its header says"},
        {"another format", [](MemorySource&, std::string& b) { b[8] = 9; }, "it is in format 9"},
        {"other content code", [](MemorySource&, std::string& b) { b[16] ^= 1; },
         "it was made by another version of the content code"},
        {"not a snapshot", [](MemorySource&, std::string& b) { b = "{\"name\": \"Menu\"}"; },
         "it is not a snapshot of expanded templates"},
    };
    // Made once from the unedited content; it fits every round because source is put back at the
    // end of each.
    const std::string sound = snapshotBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySource before = source;
        std::string bytes = sound;
        // Stored before spoiling so that the "none" case has something to erase. The bytes are
        // stored again afterwards only if the file is still there, or that case would be undone.
        source.files[kExpandedSnapshotFile] = bytes;
        c.spoil(source, bytes);
        if (source.files.count(kExpandedSnapshotFile)) source.files[kExpandedSnapshotFile] = bytes;
        World full(services), tried(services);
        LoadResult expected = loadInto(full, ContentRead::Full);
        LoadResult got = loadInto(tried, ContentRead::SnapshotWhenCurrent);
        EXPECT_NE(got.snapshotNote.find(c.reason), std::string::npos) << got.snapshotNote;
        EXPECT_EQ(got.ok, expected.ok);
        EXPECT_EQ(described(got), described(expected));
        source = before;
    }
}

TEST_F(ContentSnapshot, AnEditThatBreaksTheContentIsRefusedWithEveryProblem) {
    source.files[kExpandedSnapshotFile] = snapshotBytes();
    source.files["prefabs/cell.json"] = R"({"name": "Cell${i}", "components": [
        {"type": "Frobnicator"}, {"type": "Probe", "count": "many", "buddy": "Nobody"}]})";
    World full(services), tried(services);
    LoadResult expected = loadInto(full, ContentRead::Full);
    LoadResult got = loadInto(tried, ContentRead::SnapshotWhenCurrent);
    // Stops here if the full read finds nothing wrong, since two empty problem lists would also
    // compare equal.
    ASSERT_FALSE(expected.ok);
    EXPECT_GE(expected.problems.size(), 6u) << joined(expected.problems); // two a cell, three cells
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.problems, expected.problems);
}

// Every body byte turned, with the header made to fit: the reader, not the fingerprint, has to
// refuse it or read it whole, and never reads outside its input (the sanitizer builds show it).
TEST_F(ContentSnapshot, TheReaderStaysInsideAnyBody) {
    const std::string sound = snapshotBytes();
    // Only the body is altered. Sealing it again gives it a header that fits, so the header checks
    // do not hide the reader behind them.
    const std::string body = sound.substr(kHeaderBytes);
    int refused = 0;
    // The three masks turn the lowest bit, the highest bit and all eight: a byte 0x03 becomes
    // 0x02, 0x83 and 0xfc. Lengths and counts are thus pushed slightly off as well as far out of
    // range.
    for (std::size_t i = 0; i < body.size(); ++i)
        for (char flip : {'\x01', '\x80', '\xff'}) {
            std::string spoiled = body;
            spoiled[i] = static_cast<char>(spoiled[i] ^ flip);
            std::string why;
            auto read = ExpandedSnapshot::read(sealExpandedSnapshot(spoiled, contentCodeStamp()),
                                               contentCodeStamp(), why);
            // A successful read is no failure here, as a turned byte may simply give another valid
            // value, such as a different letter in a name. A refusal must name a byte position,
            // which shows that it came from reading the body.
            if (!read) {
                ++refused;
                EXPECT_NE(why.find("(at byte "), std::string::npos) << why;
            }
        }
    EXPECT_GT(refused, 0);
    // Cuts the body to 0, 7, 14 and so on bytes, always short of the whole, so each one must be
    // refused even though its header agrees with the shorter length.
    for (std::size_t n = 0; n < body.size(); n += 7) {
        std::string why;
        EXPECT_EQ(
            ExpandedSnapshot::read(sealExpandedSnapshot(body.substr(0, n), contentCodeStamp()),
                                   contentCodeStamp(), why),
            nullptr);
    }
}

TEST(ContentHash, TellsApartFilesThatDifferInOneBitOrInLength) {
    const std::string text = "{\"name\": \"Menu\", \"children\": []}";
    // i counts bits: i = 10 is bit 2 of byte 1, so the mask is 4 and the quote 0x22 becomes 0x26.
    for (std::size_t i = 0; i < text.size() * 8; ++i) {
        std::string changed = text;
        changed[i / 8] = static_cast<char>(changed[i / 8] ^ (1 << (i % 8)));
        EXPECT_NE(contentHash(changed), contentHash(text)) << i;
    }
    // A hash that fills its last block with zeros and leaves out the length would miss an added
    // zero byte. The explicit count of 1 matters, as a plain literal would end at the zero.
    EXPECT_NE(contentHash(text + std::string(1, '\0')), contentHash(text));
    EXPECT_NE(contentHash(""), contentHash(std::string(1, '\0')));
}

} // namespace
