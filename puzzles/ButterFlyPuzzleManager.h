// The five-symbol swap puzzle: solving it, once the wood board clue has been seen, opens the
// chest of the fourth background and shows the first pink diamond.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"

class Main_Script;

class ButterFlyPuzzleManager : public engine::Component {
    ENGINE_COMPONENT(ButterFlyPuzzleManager)
public:
    Main_Script* mainscript = nullptr;
    bool Solved = false;
    engine::ButtonWidget* Symbol_1 = nullptr;
    engine::ButtonWidget* Symbol_2 = nullptr;
    engine::ButtonWidget* Symbol_3 = nullptr;
    engine::ButtonWidget* Symbol_4 = nullptr;
    engine::ButtonWidget* Symbol_5 = nullptr;
    int firstButterflyId = 0;
    int secondButterflyId = 0;
    engine::SceneObject* firstButterfly = nullptr;
    engine::SceneObject* secondButterfly = nullptr;
    bool isClickable = true;
    std::vector<engine::SceneObject*> sets;  // one node per position: child 0 piece, child 1 mark

    void Start() override;
    void Update() override;

    void ButterflyClicked(engine::SceneObject* butterfly);
    bool IsSwappable(int a, int b) const;
    // Called only from ButterflyClicked, with two neighbouring pieces.
    void Swap(engine::SceneObject* first, engine::SceneObject* second);
};
