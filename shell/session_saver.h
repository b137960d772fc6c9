// The pause window's "Save this session": hands the run's recorded session to the platform
// (a file beside the log on a desktop, a download in a browser) and says on its label where
// it went, or why it could not.
#pragma once

#include "platform/component.h"
#include "platform/widgets.h"

class SessionSaver : public engine::Component {
    ENGINE_COMPONENT(SessionSaver)
public:
    engine::TextLabel* status = nullptr;

    void Save();
};
