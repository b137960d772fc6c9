// A label that shows another label's text.
#include "shell/text_mirror.h"

#include "platform/scene.h"

// Each Update copies the source's text across, then matches a separate target's visibility to
// whether there is text.
const engine::Schema& TextMirror::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<TextMirror>("TextMirror")
                                        .field("source", &TextMirror::source)
                                        .field("target", &TextMirror::target)
                                        .build();
    return s;
}

void TextMirror::Update() {
    engine::TextLabel* label = target ? target : object() ? object()->get<engine::TextLabel>() : nullptr;
    if (!label || !source) return;
    if (label->text != source->text) label->text = source->text;
    engine::SceneObject* line = label->object();
    // Equal means wrong: an active line with empty text gets hidden, an inactive one with text
    // shown. This component's own object is excluded, since hiding it would stop these updates.
    if (target && line && line != object() && line->active() == source->text.empty())
        line->setActive(!source->text.empty());
}
