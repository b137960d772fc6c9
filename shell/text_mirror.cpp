// A label that shows another label's text.
#include "shell/text_mirror.h"

#include "platform/scene.h"

const engine::Schema& TextMirror::schemaTable() {
    static const engine::Schema s =
        engine::SchemaOf<TextMirror>("TextMirror").field("source", &TextMirror::source).build();
    return s;
}

void TextMirror::Update() {
    engine::TextLabel* label = object() ? object()->get<engine::TextLabel>() : nullptr;
    if (label && source && label->text != source->text) label->text = source->text;
}
