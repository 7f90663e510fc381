// SelectionScript: the store selection. Store 1 is always open; store k + 1 opens once store k
// has been finished, which its home button records as an unlock flag in the preferences
// (keyed by the store button's name, 1 = unlocked). Every frame the flags are read afresh and
// unlocked stores get their bright picture and a working button; locked ones keep the
// authored locked look, since each showing of the screen is a fresh copy.
#pragma once

#include "engine/core/component.hpp"
#include "game/shell/stores.hpp"

#include <string_view>
#include <vector>

namespace game {

class SelectionScript : public eng::ComponentOf<SelectionScript> {
  public:
    static constexpr const char* kTypeName = "SelectionScript";
    static void describe(eng::Fields<SelectionScript>& f);
    static const eng::MethodTable& methodTable();

    // Index i belongs to store i + 2 (store 1 has no entry): its picture and its button.
    std::vector<eng::ObjectId> store;
    std::vector<eng::ObjectId> storebtns;

    void update() override { Onlock(); }
    void OnFuncbtn(int store); // store 1 … 10, as its card's call gives it

  private:
    void Onlock();
};

} // namespace game
