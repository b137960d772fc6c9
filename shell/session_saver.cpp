// Saving the player's session.
#include "shell/session_saver.h"

#include "platform/engine.h"

const engine::Schema& SessionSaver::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<SessionSaver>("SessionSaver")
                                        .field("status", &SessionSaver::status)
                                        .op("Save", &SessionSaver::Save)
                                        .build();
    return s;
}

void SessionSaver::Save() {
    engine::Engine* e = engine();
    if (!e) return;
    std::string where;
    const bool saved = e->saveSession(where);
    log(saved ? "session " + where : "session not saved: " + where);
    if (status) status->text = saved ? "Session " + where : "Not saved: " + where;
}
