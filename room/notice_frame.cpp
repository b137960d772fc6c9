// The notice's icon frame, shown only round an icon.
#include "room/notice_frame.h"

// Each update works out the picture the frame should show from the icon's and writes it only when
// it differs.
const engine::Schema& NoticeFrame::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<NoticeFrame>("NoticeFrame")
                                        .field("icon", &NoticeFrame::icon)
                                        .field("frame", &NoticeFrame::frame)
                                        .field("sprite", &NoticeFrame::sprite)
                                        .build();
    return s;
}

void NoticeFrame::Update() {
    if (!icon || !frame) return;
    // The two branches differ in value category, so the result is a temporary copy, kept alive by
    // the reference.
    const std::string& want = icon->sprite.empty() ? std::string() : sprite;
    if (frame->sprite != want) frame->sprite = want;
}
