#include "game/parents/family_records.hpp"

#include "game/parents/play_time_ledger.hpp"
#include "game/parents/progress_ledger.hpp"
#include "game/parents/receipt_book.hpp"

#include <array>

namespace game {

namespace {

// The seed keeps nothing: a visit writes only its unlock flag, as the game first did.
constexpr std::array<SettingRow<FamilyRecords>, 2> kFamilyRecordsRows = {
    flagSetting("progress", &FamilyRecords::progress, "false"),
    flagSetting("receipts", &FamilyRecords::receipts, "false"),
};

} // namespace

const SettingsObject<FamilyRecords>& familyRecordsObject() {
    static const SettingsObject<FamilyRecords> object{"familyRecords", kFamilyRecordsRows,
                                                      KeyListing::Braces};
    return object;
}

void clearFamilyRecords(eng::Preferences& prefs) {
    clearProgress(prefs);
    PlayTimeLedger(prefs, 0).clear();
    clearReceipts(prefs);
}

} // namespace game
