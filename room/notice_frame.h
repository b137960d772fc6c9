// The notice's icon frame shows only round an icon: the locked-door notice clears the icon
// (no sprite, a clear colour), and an empty frame there would read as a missing picture. The
// frame keeps the opacity the notice's fades give it; what it shows is its picture or none.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/widgets.h"

class NoticeFrame : public engine::Component {
    ENGINE_COMPONENT(NoticeFrame)
public:
    engine::ImageWidget* icon = nullptr;   // the notice's icon
    engine::ImageWidget* frame = nullptr;  // the frame round it
    std::string sprite;                    // the frame's picture

    void Update() override;
};
