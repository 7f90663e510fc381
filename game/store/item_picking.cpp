// Picking goods into the cart. A tap on good N drops a pick copy at drop point 1 at once; 0.3 s
// later its cart item lands at the good's own drop point and the list counter goes down by 1.
#include "engine/ui/image.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"

#include <array>
#include <string>

namespace game {

namespace {

// Goods outside the three repeating runs, with the drop point each one lands on.
struct DropException {
    int first, last, point;
};
constexpr std::array<DropException, 4> kDropExceptions = {{
    {37, 37, 6},
    {38, 38, 2},
    {39, 43, 3},
    {59, 59, 4},
}};

// The repeating runs: goods first … last cycle through 1 … 6, starting at drop point 1 for
// good `origin`.
struct DropRun {
    int first, last, origin;
};
constexpr std::array<DropRun, 3> kDropRuns = {{
    {1, 36, 1},
    {44, 58, 41},
    {60, 92, 60},
}};

} // namespace

int HandbagStore::dropPointOf(int good) {
    for (const DropException& e : kDropExceptions)
        if (good >= e.first && good <= e.last) return e.point;
    for (const DropRun& r : kDropRuns)
        if (good >= r.first && good <= r.last) return (good - r.origin) % 6 + 1;
    eng::fail("good " + std::to_string(good) + " has no drop point");
}

int HandbagStore::goodOfCheckoutItem(std::string_view name) const {
    constexpr std::string_view kCopy = "(Clone)";
    if (name.size() <= kCopy.size() || !name.ends_with(kCopy)) return 0;
    const std::string_view base = name.substr(0, name.size() - kCopy.size());
    const eng::World& w = world();
    for (std::size_t i = 0; i < cartbag.size() && i < static_cast<std::size_t>(kGoods); ++i)
        if (const eng::Object* t = w.get(cartbag[i]); t && t->name == base)
            return static_cast<int>(i) + 1;
    return 0;
}

eng::ObjectId HandbagStore::dropPoint(int k) const {
    static constexpr std::array<eng::ObjectId HandbagStore::*, 6> kPoints = {
        &HandbagStore::bagExactPoint,  &HandbagStore::bagExactPoint2,
        &HandbagStore::bagExactPoint3, &HandbagStore::bagExactPoint4,
        &HandbagStore::bagExactPoint5, &HandbagStore::bagExactPoint6};
    return this->*kPoints.at(static_cast<std::size_t>(k - 1));
}

eng::Object& HandbagStore::placeCopy(const eng::Object& source, eng::Vec3 worldPosition,
                                     eng::ObjectId parent, const char* parentName) {
    eng::World& w = world();
    eng::Object& copy = w.instantiate(source, worldPosition);
    w.setParent(copy, &need(parent, parentName), true);
    if (!copy.hasRect()) eng::fail(copy.name + " has no UI placement");
    copy.localScale = {1, 1, 1};
    return copy;
}

// Every goods button calls this with its own good's number.
void HandbagStore::OnBagsButtons(int good) {
    if (good < 1 || good > kGoods)
        eng::fail("there is no good " + std::to_string(good) + " (goods are 1 to " +
                  std::to_string(kGoods) + ")");
    eng::World& w = world();
    SoundManager::instance(w).PlayItemClickSound();
    std::string entry = "bag[" + std::to_string(good - 1) + "]";
    const eng::Object& pick = need(bag.at(static_cast<std::size_t>(good - 1)), entry);
    placeCopy(pick, need(bagExactPoint, "bagExactPoint").worldPosition(), cartParent, "cartParent");
    invoke("waitforCartbag" + std::to_string(good), 0.3);
    ++userCount;
}

void HandbagStore::waitforCartbag(int good) {
    std::string entry = "cartbag[" + std::to_string(good - 1) + "]";
    eng::Object& item = need(cartbag.at(static_cast<std::size_t>(good - 1)), entry);
    int k = dropPointOf(good);
    eng::Vec3 at = need(dropPoint(k), "drop point " + std::to_string(k)).worldPosition();
    placeCopy(item, at, cartParent1, "cartParent1");
    // The template itself takes its picture's size: this copy keeps the size it was made with,
    // the next copies of the good come out at native size.
    eng::Image* image = item.get<eng::Image>();
    if (!image) eng::fail(entry + " (" + item.name + ") has no Image");
    image->setNativeSize();
    --taskValue;
    goodLanded.emit();
}

} // namespace game
