/*
 * Tells the engine's component registry which game components exist and adds checks on the
 * authored content that uses some of them. registerComponents() is the way in: it first adds the
 * types, some through helpers, and then attaches the checks by type name. A check gets the
 * component and its object and only adds messages to the list of problems; it changes nothing and
 * does not stop at the first one. The small functions above it hold the tests that several checks
 * share.
 */
#include "game/register_components.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/link_kinds.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/ads/ad_event_list.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_test_scene_script.hpp"
#include "game/checkout/applicator_listener.hpp"
#include "game/checkout/hand_hint.hpp"
#include "game/checkout/item_grid.hpp"
#include "game/checkout/payment_method.hpp"
#include "game/effects/action_manager.hpp"
#include "game/effects/touch_answer.hpp"
#include "game/effects/touch_ripple.hpp"
#include "game/parents/play_clock.hpp"
#include "game/parents/play_limit_choice.hpp"
#include "game/parents/progress_page.hpp"
#include "game/parents/receipt_card.hpp"
#include "game/parents/receipt_shelf.hpp"
#include "game/parents/receipt_viewer.hpp"
#include "game/parents/resting_screen.hpp"
#include "game/shell/developer_build.hpp"
#include "game/shell/disabled_look.hpp"
#include "game/shell/gentle_motion.hpp"
#include "game/shell/leave_choice.hpp"
#include "game/shell/locked_store.hpp"
#include "game/shell/main_canvas.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/next_store_highlight.hpp"
#include "game/shell/on_off_switch.hpp"
#include "game/shell/overlay_opener.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/parents_corner.hpp"
#include "game/shell/save_problem_notice.hpp"
#include "game/shell/selection_script.hpp"
#include "game/shell/settings_objects.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/voice_player.hpp"
#include "game/store/character_moves.hpp"
#include "game/store/good_drag.hpp"
#include "game/store/handbag_store.hpp"
#include "game/store/picture_list.hpp"
#include "game/store/scroll.hpp"
#include "game/store/shown_from.hpp"
#include "game/store/voice_guide.hpp"

#include <string>

namespace game {

namespace {

// Each entry of an authored list names a live object that carries a T.
template <class T>
void checkEntries(const eng::Object& owner, const std::vector<eng::ObjectId>& list,
                  const std::string& field, std::size_t expected, eng::Problems& problems) {
    // A wrong length is reported but does not end the check: the entries that are there are still
    // looked at, so one run shows all that is wrong with the list.
    if (list.size() != expected)
        problems.add(field + " holds " + std::to_string(list.size()) + " entries; it needs " +
                     std::to_string(expected));
    // Goes by the list's real length, not the expected one, so a short list is never read past its
    // end.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const eng::Object* o = owner.world().get(list[i]);
        // Entries are named as the content counts them, from 0: the fourth level is "level[3]".
        std::string entry = field + "[" + std::to_string(i) + "]";
        // An id that finds no object is reported as not set, whether it was left empty or names
        // something that is not there.
        if (!o)
            problems.add(entry + " is not set");
        else if (!o->get<T>())
            problems.add(entry + " (" + o->name + ") has no " + T::kTypeName);
    }
}

void checkScreenTemplate(const eng::Object& owner, eng::ObjectId id, const std::string& field,
                         eng::Problems& problems) {
    const eng::Object* o = owner.world().get(id);
    // Only an object that exists is tested. An id that finds nothing passes without a message,
    // unlike an entry in checkEntries().
    if (o && !o->get<eng::Canvas>())
        problems.add(field + " (" + o->name + ") has no Canvas on its root");
}

// What the game keeps about play on the device (game/parents).
void registerFamilyRecordComponents(eng::ComponentRegistry& registry) {
    // These types are kept in a function of their own, called from registerComponents(); a new
    // component of this group goes here.
    registry.add<PlayClock>();
    registry.add<RestingScreen>();
    registry.add<PlayLimitChoice>();
    registry.add<ProgressPage>();
    registry.add<ReceiptCard>();
    registry.add<ReceiptShelf>();
    registry.add<ReceiptViewer>();
    registry.add<OverlayOpener>();
}

// A link the game may open: a secure web address or one of the game's own pages. Anything else
// (a plain http address, a file, a script address, a typing slip) is refused with the content.
void checkLink(const std::string& link, const std::string& field, eng::Problems& problems) {
    // Either kind is enough. The message below quotes the refused link, so a typing slip can be
    // seen in the report itself.
    if (eng::isSecureLink(link) || eng::isOwnPage(link)) return;
    problems.add(field + " \"" + link +
                 "\" is neither an https link nor one of the game's own pages (pages/NAME.html)");
}

} // namespace

void registerComponents(eng::ComponentRegistry& registry) {
    registry.add<NavigationManager>();
    registry.add<SoundManager>();
    registry.add<VoicePlayer>();
    registry.add<LeaveChoice>();
    registry.add<MainCanvas>();
    registry.add<SelectionScript>();
    registry.add<DisabledLook>();
    registry.add<NextStoreHighlight>();
    registry.add<SaveProblemNotice>();
    registry.add<AdsManager>();
    registry.add<AdsTestSceneScript>();
    registry.add<ActionManager>();
    registry.add<TouchAnswer>();
    registry.add<TouchRipple>();
    registry.add<GentleMotion>();
    registry.add<HandbagStore>();
    registry.add<Scroll>();
    registry.add<PictureList>();
    registry.add<GoodDrag>();
    registry.add<VoiceGuide>();
    registry.add<CharacterMoves>();
    registry.add<ShownFrom>();
    registry.add<ApplicatorListener>();
    registry.add<PaymentMethod>();
    registry.add<ParentalGate>();
    registry.add<ParentsCorner>();
    registry.add<AdEventList>();
    registry.add<OverlayCloser>();
    // This helper and the next get the same registry, so what they add stands beside the types
    // listed here.
    registerSettingsObjects(registry);
    registerDeveloperBuild(registry);
    registry.add<OnOffSwitch>();
    registry.add<HandHint>();
    registry.add<ItemGrid>();
    registry.add<LockedStore>();
    registerFamilyRecordComponents(registry);

    // The check is tied to the type by name and is handed a plain Component. The static_cast
    // inside is not tested at run time, so the name given here and the type in the cast must
    // always be the same class.
    registry.addCheck(NavigationManager::kTypeName,
                      [](const eng::Component& c, const eng::Object& o, eng::Problems& p) {
                          auto& nav = static_cast<const NavigationManager&>(c);
                          // The two single screens are tested only for a Canvas on the root. The
                          // level list is stricter: it needs exactly ten entries, and an entry
                          // without an object is a problem too. With nine levels the report says
                          // "level holds 9 entries; it needs 10".
                          checkScreenTemplate(o, nav.mainMenu, "mainMenu", p);
                          checkScreenTemplate(o, nav.Selection, "Selection", p);
                          checkEntries<eng::Canvas>(o, nav.level, "level", 10, p);
                      });
    registry.addCheck(SelectionScript::kTypeName,
                      [](const eng::Component& c, const eng::Object& o, eng::Problems& p) {
                          auto& sel = static_cast<const SelectionScript&>(c);
                          // The two lists are checked apart, each for its own component: an Image
                          // in `store`, a Button in `storebtns`. Both need exactly nine entries,
                          // one fewer than the levels above, so a change to one number does not
                          // carry over to the others.
                          checkEntries<eng::Image>(o, sel.store, "store", 9, p);
                          checkEntries<eng::Button>(o, sel.storebtns, "storebtns", 9, p);
                      });
    registry.addCheck(SoundManager::kTypeName,
                      [](const eng::Component&, const eng::Object& o, eng::Problems& p) {
                          // Looks only at the object that carries the component, so the component
                          // itself is left unnamed and needs no cast. The AudioSource has to sit
                          // on that same object; one on a child is not found by this test.
                          if (!o.get<eng::AudioSource>())
                              p.add("its object needs an AudioSource for the effects");
                      });
    registry.addCheck(AdsManager::kTypeName,
                      [](const eng::Component& c, const eng::Object&, eng::Problems& p) {
                          auto& ads = static_cast<const AdsManager&>(c);
                          // Each link is checked by itself under its field's name, so three bad
                          // links give three messages.
                          checkLink(ads.rateUsUrl, "rateUsUrl", p);
                          checkLink(ads.moreAppsUrl, "moreAppsUrl", p);
                          checkLink(ads.privacyPolicyUrl, "privacyPolicyUrl", p);
                      });
    registry.addCheck(DisabledLook::kTypeName,
                      [](const eng::Component&, const eng::Object& o, eng::Problems& p) {
                          // The Image is looked for on the component's own object, and its absence
                          // is found with the content rather than during play.
                          if (!o.get<eng::Image>()) p.add("its object needs an Image to colour");
                      });
}

} // namespace game
