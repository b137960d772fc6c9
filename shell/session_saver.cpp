// Saving the player's session.
#include "shell/session_saver.h"

#include <cctype>

#include "platform/engine.h"

// Save is run by name as a scene operation and reports one string, the place or the reason for
// failure, to the log and then the label.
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
    if (!status) return;
    // toupper is undefined for negative char values, hence the unsigned cast; the log line above
    // keeps the original case.
    if (saved && !where.empty()) where[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(where[0])));
    status->text = saved ? where : "Not saved: " + where;
}
