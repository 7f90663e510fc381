#include "game/parents/family_records.hpp"

#include "engine/content/json_text.hpp"
#include "engine/content/problems.hpp"
#include "engine/content/suggest.hpp"
#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"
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

struct RecordsKey {
    const char* name;
    bool FamilyRecords::*flag;
};

constexpr RecordsKey kRecordsKeys[] = {
    {"progress", &FamilyRecords::progress},
    {"receipts", &FamilyRecords::receipts},
};

const RecordsKey* findRecordsKey(std::string_view name) {
    for (const RecordsKey& k : kRecordsKeys)
        if (name == k.name) return &k;
    return nullptr;
}

std::string unknownRecordsKey(std::string_view key) {
    std::vector<std::string> names;
    for (const RecordsKey& k : kRecordsKeys)
        names.emplace_back(k.name);
    return "unknown key \"" + std::string(key) + "\"" + eng::didYouMean(key, names) +
           "; it takes " + eng::joinNames(names);
}

void readRecordsKey(const RecordsKey& k, const nlohmann::json& v, FamilyRecords& out,
                    eng::Problems& problems) {
    if (!v.is_boolean()) {
        problems.add(std::string("\"") + k.name + "\": expected true or false, got " +
                     eng::shortJson(v));
        return;
    }
    out.*k.flag = v.get<bool>();
}

} // namespace

const FamilyRecords& familyRecords(eng::World& world) {
    return eng::worldStateRef<FamilyRecordsState>(world).settings;
}

void readFamilyRecords(const nlohmann::json* value, FamilyRecords& out, eng::Problems& problems) {
    if (!value) return;
    if (!value->is_object()) {
        problems.add("expected an object {\"progress\": …, \"receipts\": …}, got " +
                     eng::shortJson(*value));
        return;
    }
    for (auto& [key, v] : value->items()) {
        if (const RecordsKey* k = findRecordsKey(key))
            readRecordsKey(*k, v, out, problems);
        else
            problems.add(unknownRecordsKey(key));
    }
}

namespace {

std::string readOneRecordsSetting(std::string_view key, std::string_view valueJson,
                                  FamilyRecords& settings) {
    const RecordsKey* k = findRecordsKey(key);
    if (!k) return unknownRecordsKey(key);
    eng::ParsedJson parsed = eng::parseContentJson(std::string(valueJson));
    if (!parsed.ok) return "\"" + std::string(key) + "\": " + parsed.error;
    eng::Problems problems;
    readRecordsKey(*k, parsed.value, settings, problems);
    return problems.empty() ? std::string() : problems.lines().front();
}

} // namespace

std::string setFamilyRecords(eng::World& world, std::string_view key, std::string_view valueJson) {
    FamilyRecords settings = familyRecords(world);
    if (std::string problem = readOneRecordsSetting(key, valueJson, settings); !problem.empty())
        return problem;
    eng::worldStateRef<FamilyRecordsState>(world).settings = settings;
    return {};
}

std::string familyRecordsValueProblem(std::string_view key, std::string_view valueJson) {
    FamilyRecords scratch;
    return readOneRecordsSetting(key, valueJson, scratch);
}

void registerFamilyRecords(eng::ComponentRegistry& registry) {
    registry.addManifestSection("familyRecords", [](const nlohmann::json* value, eng::World& world,
                                                    eng::Problems& problems) {
        FamilyRecords settings;
        readFamilyRecords(value, settings, problems);
        eng::worldStateRef<FamilyRecordsState>(world).settings = settings;
    });
}

void clearFamilyRecords(eng::Preferences& prefs) {
    clearProgress(prefs);
    PlayTimeLedger(prefs, 0).clear();
    clearReceipts(prefs);
}

} // namespace game
