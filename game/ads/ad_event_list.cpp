/*
 * Lists the ad stage's recent events in a column of text rows, newest first, and gives overlay
 * buttons a method that closes their screen. The list rewrites its rows just when the stage's
 * event count differs from the count it last drew.
 */
#include "game/ads/ad_event_list.hpp"

#include "engine/ads/ad_clients.hpp"
#include "engine/core/world.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void AdEventList::describe(eng::Fields<AdEventList>& f) {
    f.field("rows", &AdEventList::rows);
}

void AdEventList::update() {
    if (eng::ads::adClients(world()).stage().eventCount() != shown_) refresh();
}

void AdEventList::refresh() {
    const eng::ads::AdStage& stage = eng::ads::adClients(world()).stage();
    shown_ = stage.eventCount();
    const auto& events = stage.recentEvents();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::Object* o = world().get(rows[i]);
        eng::Text* t = o ? o->get<eng::Text>() : nullptr;
        if (!t) continue;
        // With three events and five rows, rows 0 to 2 take events 2, 1 and 0, and rows 3 and 4
        // are emptied.
        t->setText(i < events.size() ? events[events.size() - 1 - i] : "");
    }
}

const eng::MethodTable& OverlayCloser::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("Close", &OverlayCloser::Close).dismissing();
    return table;
}

void OverlayCloser::Close() {
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayClickSound();
    closeOverlayScreen(object());
}

} // namespace game
