// Quitting the app.
#include "shell/Quit.h"

#include "platform/engine.h"

const engine::Schema& Quit::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<Quit>("Quit").op("exit", &Quit::exit).build();
    return s;
}

void Quit::exit() {
    // When engine() gives null the call does nothing, so the pointer is never dereferenced.
    if (engine::Engine* e = engine()) e->quit();
}
