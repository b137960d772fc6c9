// Schemas of the puzzle pieces' records, and the dots' toggle.
#include "platform/scene.h"
#include "puzzles/ButterflyScript.h"
#include "puzzles/Dot_Button_ID.h"
#include "puzzles/FlowerScript.h"

// Each schema in these functions is a local static, built on the first call and returned by
// reference from then on. The quoted names are separate from the C++ members, so renaming a member
// leaves its schema name unchanged.
const engine::Schema& ButterflyScript::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<ButterflyScript>("ButterflyScript")
                                        .field("butterflyId", &ButterflyScript::butterflyId)
                                        .field("butterflyColorId", &ButterflyScript::butterflyColorId)
                                        .build();
    return s;
}

const engine::Schema& FlowerScript::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<FlowerScript>("FlowerScript")
                                        .field("flowerColorId", &FlowerScript::flowerColorId)
                                        .build();
    return s;
}

// Lists operations as well as fields, since a dot changes its own state while the other two
// records only hold data.
const engine::Schema& Dot_Button_ID::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<Dot_Button_ID>("Dot_Button_ID")
                                        .field("Button_ID", &Dot_Button_ID::Button_ID)
                                        .field("Clicked", &Dot_Button_ID::Clicked)
                                        .op("Click", &Dot_Button_ID::Click)
                                        .op("reset", &Dot_Button_ID::reset)
                                        .build();
    return s;
}

namespace {

// Absolute scales, not factors: repeated toggles cannot compound to 0.36.
constexpr engine::Vec2 kSelectedScale{0.6f, 0.6f};
constexpr engine::Vec2 kUnselectedScale{1.0f, 1.0f};

}  // namespace

// The flag flips first because the scale is chosen from its new value: false becomes true and
// gives 0.6.
void Dot_Button_ID::Click() {
    Clicked = !Clicked;
    if (object()) object()->setLocalScale(Clicked ? kSelectedScale : kUnselectedScale);
}

// Assigns instead of toggling, so Dot_Check can call it on every dot without selecting those that
// were unselected.
void Dot_Button_ID::reset() {
    Clicked = false;
    if (object()) object()->setLocalScale(kUnselectedScale);
}
