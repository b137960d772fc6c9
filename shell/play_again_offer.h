// Play again where the player is looking once a run is over: after the escape the credits come
// up, and when they have been closed the room would leave the player with an open door and no
// way on but the pause window. So a Play again button beside the final message shows from the
// moment the credits close after the escape, for the rest of the run.
//
// The escape is the final message being shown (its object set active; it stays so for the rest
// of the run, whichever wall is in view). Credits read from the pause window before the
// escape do not count.
#pragma once

#include "platform/component.h"

class PlayAgainOffer : public engine::Component {
    ENGINE_COMPONENT(PlayAgainOffer)
public:
    engine::SceneObject* message = nullptr;  // the final message, shown by the escape
    engine::SceneObject* credits = nullptr;  // the credits window
    engine::SceneObject* offer = nullptr;    // the Play again button, hidden until then

    void Update() override;

private:
    bool _credits_seen = false;  // the credits have shown since the escape
};
