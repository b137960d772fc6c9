// Walkthrough scripts: parsing every line against the command table and its checks before the
// first one runs, what those checks may rely on, and the files and header lines of a script.
// The runner itself is runner.cpp.
#include "script/script.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/loader.h"
#include "script/checks.h"
#include "script/runner.h"
#include "script/words.h"

namespace script {

using namespace detail;
using engine::Engine;
using engine::SceneObject;

namespace {

// The line's command: its row and its arguments, or Malformed for a wrong shape.
Command commandOf(int line, std::vector<Word> words) {
    if (words[0].quoted) throw Malformed{"a line starts with a command"};
    const bool expect = words[0].text == "expect";
    if (expect && words.size() < 2) throw Malformed{"expect what?"};
    const std::size_t head = expect ? 2 : 1;
    const std::string name = expect ? "expect " + words[1].text : words[0].text;
    const auto rows = detail::commandRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].name != name) continue;
        const int given = static_cast<int>(words.size() - head);
        if (given != rows[r].arity())
            throw Malformed{name + " takes " + std::to_string(rows[r].arity()) + " argument(s)"};
        Command c;
        c.line = line;
        c.row = static_cast<int>(r);
        c.name = name;
        c.args.assign(std::make_move_iterator(words.begin() + static_cast<std::ptrdiff_t>(head)),
                      std::make_move_iterator(words.end()));
        return c;
    }
    throw Malformed{expect ? "unknown expectation '" + words[1].text + "'"
                           : "unknown command '" + name + "'"};
}

}  // namespace

ParsedScript parseScript(std::string_view text, const std::string& file, const Knowledge& known) {
    ParsedScript out;
    out.file = file;
    // Every line is checked before the first one runs: a typo late in a long script fails at
    // once instead of after minutes of play.
    forEachLine(text, [&](int line, std::string_view raw) {
        if (!out.error.empty()) return;
        try {
            std::vector<Word> words = tokenize(raw);
            if (words.empty()) return;
            Command c = commandOf(line, std::move(words));
            const detail::CommandRow& row = detail::commandRows()[static_cast<std::size_t>(c.row)];
            for (std::size_t i = 0; i < c.args.size(); ++i) checkArg(row.args[i], c.args, i, known);
            out.commands.push_back(std::move(c));
        } catch (const Malformed& m) {
            out.error = at(file, line, m.message);
        }
    });
    if (!out.error.empty()) out.commands.clear();
    return out;
}

Knowledge knowledgeOf(Engine& engine) {
    Knowledge k;
    k.registry = &engine.registry();
    k.objects.emplace();
    auto add = [&k](engine::Scene& s) {
        for (const SceneObject* o : s.ordered()) k.objects->insert(o->name());
        for (const auto& [name, t] : s.templates())
            for (const nlohmann::json& j : t.objects)
                if (j.contains("name") && j["name"].is_string()) {
                    k.objects->insert(j["name"].get<std::string>());
                    k.spawnable.insert(j["name"].get<std::string>());
                }
    };
    if (engine.scene()) add(*engine.scene());
    // A walkthrough may go on from its first scene into others of the build.
    for (const std::string& path : engine.buildScenes()) {
        if (engine.scene() && engine.scene()->file() == path) continue;
        engine::LoadResult r = engine::SceneLoader::loadFile(path, engine.registry());
        if (r.scene) add(*r.scene);
    }
    return k;
}

ScriptResult runScriptText(Engine& engine, const std::string& text, const std::string& file, float fps,
                           const ScriptHooks& hooks) {
    return runScript(engine, parseScript(text, file, knowledgeOf(engine)), fps, hooks);
}

ScriptResult runScriptFile(Engine& engine, const std::string& path, float fps, const ScriptHooks& hooks) {
    std::string error;
    const auto text = engine::readBoundedFile(path, engine::kMaxScriptBytes, error);
    if (!text) return {2, path + ":0: " + error};
    return runScriptText(engine, *text, path, fps, hooks);
}

std::string headerOf(std::string_view text, std::string_view tag) {
    const std::string prefix = "# " + std::string(tag) + ":";
    std::optional<std::string> value;
    forEachLine(text, [&](int, std::string_view line) {
        if (value || !line.starts_with(prefix)) return;
        line.remove_prefix(prefix.size());
        while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
        while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
        value = std::string(line);
    });
    return value.value_or("");
}

std::string sceneOf(std::string_view text) {
    const std::string scene = headerOf(text, "scene");
    return scene.empty() ? kDefaultScene : scene;
}

std::string sceneOfFile(const std::string& path) {
    std::string error;
    const auto text = engine::readBoundedFile(path, engine::kMaxScriptBytes, error);
    return text ? sceneOf(*text) : kDefaultScene;
}

}  // namespace script
