// Play again beside the final message.
#include "shell/play_again_offer.h"

#include "platform/scene.h"

// Every frame Update works out afresh whether the offer shows, from the active state of two other
// objects and one remembered flag.
const engine::Schema& PlayAgainOffer::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<PlayAgainOffer>("PlayAgainOffer")
                                        .field("message", &PlayAgainOffer::message)
                                        .field("credits", &PlayAgainOffer::credits)
                                        .field("offer", &PlayAgainOffer::offer)
                                        .build();
    return s;
}

void PlayAgainOffer::Update() {
    const bool escaped = message && message->active();
    const bool credits_up = credits && credits->active();
    // Credits already open when the message appears count too; hiding the message would clear the
    // flag.
    _credits_seen = escaped && (_credits_seen || credits_up);
    const bool show = _credits_seen && !credits_up;
    // Compared first, so setActive runs only on a change.
    if (offer && offer->active() != show) offer->setActive(show);
}
