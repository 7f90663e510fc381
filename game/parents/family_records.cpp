#include "game/parents/family_records.hpp"

#include "engine/ads/world_state.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/problems.hpp"
#include "engine/content/suggest.hpp"
#include "engine/core/world.hpp"
#include "game/parents/play_time_ledger.hpp"
#include "game/parents/progress_ledger.hpp"
#include "game/parents/receipt_book.hpp"

#include <vector>

namespace game {

namespace {

struct FamilyRecordsState {
    explicit FamilyRecordsState(eng::World&) {}
    FamilyRecords settings;
};

struct Key {
    const char* name;
    bool FamilyRecords::*flag;
};

constexpr Key kKeys[] = {
    {"progress", &FamilyRecords::progress},
    {"receipts", &FamilyRecords::receipts},
};

const Key* findKey(std::string_view name) {
    for (const Key& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

std::string unknownKey(std::string_view key) {
    std::vector<std::string> names;
    for (const Key& k : kKeys)
        names.emplace_back(k.name);
    return "unknown key \"" + std::string(key) + "\"" + eng::didYouMean(key, names) +
           "; it takes " + eng::joinNames(names);
}

void readKey(const Key& k, const nlohmann::json& v, FamilyRecords& out, eng::Problems& problems) {
    if (!v.is_boolean()) {
        problems.add(std::string("\"") + k.name + "\": expected true or false, got " +
                     eng::shortJson(v));
        return;
    }
    out.*k.flag = v.get<bool>();
}

} // namespace

const FamilyRecords& familyRecords(eng::World& world) {
    return eng::ads::worldStateRef<FamilyRecordsState>(world).settings;
}

void readFamilyRecords(const nlohmann::json* value, FamilyRecords& out, eng::Problems& problems) {
    if (!value) return;
    if (!value->is_object()) {
        problems.add("expected an object {\"progress\": …, \"receipts\": …}, got " +
                     eng::shortJson(*value));
        return;
    }
    for (auto& [key, v] : value->items()) {
        if (const Key* k = findKey(key))
            readKey(*k, v, out, problems);
        else
            problems.add(unknownKey(key));
    }
}

std::string setFamilyRecords(eng::World& world, std::string_view key, std::string_view valueJson) {
    const Key* k = findKey(key);
    if (!k) return unknownKey(key);
    eng::ParsedJson parsed = eng::parseContentJson(std::string(valueJson));
    if (!parsed.ok) return "\"" + std::string(key) + "\": " + parsed.error;
    FamilyRecords settings = familyRecords(world);
    eng::Problems problems;
    readKey(*k, parsed.value, settings, problems);
    if (!problems.empty()) return problems.lines().front();
    eng::ads::worldStateRef<FamilyRecordsState>(world).settings = settings;
    return {};
}

void registerFamilyRecords(eng::ComponentRegistry& registry) {
    registry.addManifestSection("familyRecords", [](const nlohmann::json* value, eng::World& world,
                                                    eng::Problems& problems) {
        FamilyRecords settings;
        readFamilyRecords(value, settings, problems);
        eng::ads::worldStateRef<FamilyRecordsState>(world).settings = settings;
    });
}

void clearFamilyRecords(eng::Preferences& prefs) {
    clearProgress(prefs);
    PlayTimeLedger(prefs, 0).clear();
    clearReceipts(prefs);
}

} // namespace game
