// The reader of the snapshot of expanded templates over arbitrary bytes. A first byte that is
// even makes the rest the body of a snapshot with a true header (length, fingerprint and stamp
// right), so that the fuzzer reaches the tables and trees instead of stopping at the
// fingerprint; an odd one gives the rest as the whole file. Whatever the reader takes, written
// again and read again, must come back as the very same bytes.
#include "engine/content/content_snapshot.hpp"
#include "engine/content/expanded_snapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<eng::SnapshotTreeToWrite> treesOf(const eng::ExpandedSnapshot& snapshot) {
    std::vector<eng::SnapshotTreeToWrite> trees;
    for (const eng::ExpandedSnapshot::Tree& tree : snapshot.trees())
        trees.push_back({std::string(tree.file), std::string(tree.listedAs), &tree.root});
    return trees;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint64_t stamp = eng::contentCodeStamp();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes =
        data[0] % 2 == 0 ? eng::sealExpandedSnapshot(rest, stamp) : std::string(rest);
    std::string why;
    std::unique_ptr<eng::ExpandedSnapshot> read = eng::ExpandedSnapshot::read(bytes, stamp, why);
    if (!read) {
        if (why.empty()) {
            std::fprintf(stderr, "fuzz_snapshot: a snapshot was refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    const std::string once = eng::writeExpandedSnapshot(read->sources(), treesOf(*read), stamp);
    std::unique_ptr<eng::ExpandedSnapshot> again = eng::ExpandedSnapshot::read(once, stamp, why);
    if (!again) {
        std::fprintf(stderr, "fuzz_snapshot: a snapshot written again is refused: %s\n",
                     why.c_str());
        std::abort();
    }
    if (eng::writeExpandedSnapshot(again->sources(), treesOf(*again), stamp) != once) {
        std::fprintf(stderr, "fuzz_snapshot: a snapshot read back writes other bytes\n");
        std::abort();
    }
    return 0;
}
