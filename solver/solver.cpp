// The solver's search; see solver.h.
#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/steps.h"
#include "script/script.h"

namespace solver {

namespace {

using engine::PlannedStep;
using engine::SceneObject;
using engine::StepBook;
using engine::StepKind;
using engine::StepOffer;
using engine::StepPlace;

// The order steps are tried in: those that only add first.
constexpr int kOrder[] = {0, 2, 1, 3, 4, 5};  // PickUp, Open, Read, Drop, Answer, Check
static_assert(std::size(kOrder) == static_cast<std::size_t>(StepKind::StepKind_COUNT));

constexpr double kWaitChunk = 0.25;  // seconds a wait grows by while nothing changes
constexpr double kMaxWait = 3.0;
constexpr double kMaxEnding = 60.0;

std::string key(const PlannedStep& s) {
    return std::to_string(static_cast<int>(s.kind)) + "|" + s.thing + "|" + s.item;
}

// Where a step is taken, as the scene stands.
struct Place {
    bool ok = false;
    bool strip = false;
    const StepPlace* wall = nullptr;
    const StepPlace* view = nullptr;
    std::string blocker;  // the object that keeps it out of reach
};

// One book read against its scene: where things stand, and how to get there.
class Room {
public:
    Room(engine::Scene& scene, const StepBook& book) : _scene(scene), _book(book) {
        for (const StepPlace& w : book.walls) _walls[w.object] = &w;
        for (const StepPlace& v : book.views)
            for (const std::string& n : v.shows) _views[n] = &v;
    }

    // The wall or close-up `name` is in, when it can be reached there.
    Place locate(const std::string& name) const {
        Place p;
        const SceneObject* o = _scene.find(name);
        if (!o) {
            p.blocker = name;
            return p;
        }
        // The wall or close-up is the outermost of its ancestors (itself too) that is a wall or
        // shown by a close-up; what lies between must show, or be shown by that place.
        std::vector<const SceneObject*> chain;
        std::size_t where = 0;
        for (const SceneObject* x = o; x; x = x->parent()) {
            if (auto w = _walls.find(x->name()); w != _walls.end()) {
                p.wall = w->second;
                p.view = nullptr;
                where = chain.size();
            } else if (auto v = _views.find(x->name()); v != _views.end()) {
                p.view = v->second;
                p.wall = nullptr;
                where = chain.size();
            }
            chain.push_back(x);
        }
        const StepPlace* at = p.view ? p.view : p.wall;
        if (!at) {
            p.blocker = name;
            return p;
        }
        std::vector<const SceneObject*> hidden;
        for (std::size_t k = 0; k < where; ++k)
            if (!chain[k]->active() &&
                std::find(at->shows.begin(), at->shows.end(), chain[k]->name()) == at->shows.end())
                hidden.push_back(chain[k]);
        if (!hidden.empty()) {
            p.blocker = hidden.back()->name();
            return p;
        }
        if (p.view) {
            // The close-up opens from a press on some wall.
            const auto [kind, op] = split(p.view->op);
            for (SceneObject* opener : _book.pressed(kind, op)) {
                Place q = locate(opener->name());
                if (q.ok && !q.view) {
                    p.wall = q.wall;
                    p.ok = true;
                    return p;
                }
                if (p.blocker.empty()) p.blocker = q.blocker.empty() ? opener->name() : q.blocker;
            }
            if (p.blocker.empty()) p.blocker = p.view->object;
            return p;
        }
        p.ok = true;
        return p;
    }

    // Where the step is taken; `ok` false with the blocker when out of reach.
    Place placeOf(const StepOffer& o) const {
        Place p;
        if (o.in_strip) {
            p.ok = p.strip = true;
            return p;
        }
        const std::vector<std::string> reach =
            o.reach.empty() ? std::vector<std::string>{o.step.thing} : o.reach;
        for (const std::string& r : reach) {
            Place q = locate(r);
            if (!q.ok) return q;
            if (p.ok && (q.wall != p.wall || q.view != p.view)) {
                q.ok = false;
                q.blocker = r;
                return q;
            }
            p = q;
        }
        return p;
    }

    const StepPlace* currentWall() const {
        for (const StepPlace& w : _book.walls)
            if (const SceneObject* o = _scene.find(w.object); o && o->active()) return &w;
        return nullptr;
    }
    const StepPlace* openView() const {
        if (!_book.view_open) return nullptr;
        for (const StepPlace& v : _book.views)
            if (const SceneObject* o = _scene.find(v.object); o && o->activeInHierarchy()) return &v;
        return nullptr;
    }

    // The lines that bring `to` into sight from where the game stands; nullopt when no arrow
    // leads there.
    std::optional<std::vector<std::string>> goTo(const Place& to) const {
        std::vector<std::string> lines;
        const StepPlace* open = openView();
        if (_book.view_open && (to.strip || !to.view || open != to.view))
            lines.insert(lines.end(), _book.close_lines.begin(), _book.close_lines.end());
        else if (to.view && open == to.view) return lines;
        if (to.strip) return lines;
        const auto path = wallPath(currentWall(), to.wall);
        if (!path) return std::nullopt;
        lines.insert(lines.end(), path->begin(), path->end());
        if (to.view) lines.push_back("click op:" + to.view->op);
        return lines;
    }

private:
    static std::pair<std::string, std::string> split(const std::string& op) {
        const auto dot = op.find('.');
        return {op.substr(0, dot), dot == std::string::npos ? std::string() : op.substr(dot + 1)};
    }

    // The arrows from wall to wall, found from the buttons that run each wall's operation.
    std::optional<std::vector<std::string>> wallPath(const StepPlace* from, const StepPlace* to) const {
        if (from == to) return std::vector<std::string>{};
        if (!from || !to) return std::nullopt;
        std::map<const StepPlace*, std::vector<const StepPlace*>> edges;
        for (const StepPlace& w : _book.walls) {
            const auto [kind, op] = split(w.op);
            for (SceneObject* arrow : _book.pressed(kind, op))
                if (Place p = locate(arrow->name()); p.ok && p.wall && !p.view) edges[p.wall].push_back(&w);
        }
        std::map<const StepPlace*, const StepPlace*> came{{from, nullptr}};
        std::deque<const StepPlace*> queue{from};
        while (!queue.empty() && !came.count(to)) {
            const StepPlace* at = queue.front();
            queue.pop_front();
            for (const StepPlace* next : edges[at])
                if (came.emplace(next, at).second) queue.push_back(next);
        }
        if (!came.count(to)) return std::nullopt;
        std::vector<std::string> lines;
        for (const StepPlace* at = to; at != from; at = came[at])
            lines.insert(lines.begin(), "click op:" + at->op);
        return lines;
    }

    engine::Scene& _scene;
    const StepBook& _book;
    std::unordered_map<std::string, const StepPlace*> _walls;
    std::unordered_map<std::string, const StepPlace*> _views;
};

bool needsHold(const StepOffer& o) {
    return std::all_of(o.needs.begin(), o.needs.end(), [](const engine::StepNeed& n) { return n.holds; });
}

// The book's progress facts and the steps that can be taken (the active state of what the
// steps concern), sorted: what a plan step leaves behind it.
std::vector<std::string> sortedFacts(engine::Scene& scene, const StepBook& book);

std::vector<std::string> sortedFacts(engine::Scene& scene, const StepBook& book) {
    std::vector<std::string> f = book.facts;
    Room room(scene, book);
    for (const StepOffer& o : book.offers)
        if (needsHold(o) && room.placeOf(o).ok) f.push_back(canFact(o.step));
    std::sort(f.begin(), f.end());
    return f;
}

// A step that can be taken now, with its lines from where the game stands.
struct Candidate {
    const StepOffer* offer;
    PlannedStep planned;
    std::vector<std::string> lines;
};

// What the search tells states apart by.
std::string fingerprintOf(engine::Scene& scene, const StepBook& book) {
    std::ostringstream out;
    for (const std::string& f : sortedFacts(scene, book)) out << f << '\n';
    out << "|";
    for (auto e : book.entry) out << e << ',';
    return out.str();
}

std::vector<Candidate> candidatesOf(engine::Scene& scene, const StepBook& book) {
    Room room(scene, book);
    std::vector<Candidate> out;
    for (const StepOffer& o : book.offers) {
        if (!needsHold(o)) continue;
        const Place p = room.placeOf(o);
        if (!p.ok) continue;
        auto go = room.goTo(p);
        if (!go) continue;
        Candidate c{&o, o.step, *go};
        if (p.wall) c.planned.wall = p.wall->object;
        if (p.view) c.planned.view = p.view->object;
        c.lines.insert(c.lines.end(), o.lines.begin(), o.lines.end());
        out.push_back(std::move(c));
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return kOrder[static_cast<int>(a.planned.kind)] < kOrder[static_cast<int>(b.planned.kind)];
    });
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

std::string waitLine(double seconds) {
    std::ostringstream s;
    s.precision(3);
    s << "wait " << seconds;
    return s.str();
}

// A step offered by a state, as first read there (or the wait, when none).
struct Tried {
    PlannedStep planned;
    std::vector<std::string> lines;
    bool only_adds = false;
};

// The search's order at one state, written once for the search and for the tries it plays
// ahead: while a step that only adds has not failed there, the first such step is the one try
// (nothing branches beside it, and `next` stays); once every such step has failed, each step
// in turn from where `next` stands, the wait (index cands.size()) last. `next` past the wait:
// the state is done. None when nothing is left to try.
template <class Failed>
std::optional<std::size_t> nextTry(const std::vector<Tried>& cands, std::size_t& next, Failed failed) {
    for (;;) {
        if (next > cands.size()) return std::nullopt;
        for (std::size_t k = 0; k < cands.size(); ++k)
            if (cands[k].only_adds && !failed(k)) return k;
        const std::size_t j = next++;
        if (j < cands.size() && failed(j)) continue;
        return j;
    }
}

bool playOn(engine::Engine& e, const script::Knowledge& known, float fps,
            const std::vector<std::string>& lines) {
    if (lines.empty()) return true;
    const script::ParsedScript parsed = script::parseScript(join(lines), "solver", known);
    return script::runScript(e, parsed, fps).status == 0;
}

// What one try of a step (or of the wait) did to a game standing at a state whose
// fingerprint is `before`.
struct Outcome {
    bool started = false;  // the game stood at the state (the scene started and replayed)
    bool played = false;   // the step's lines ran; a wait: some step's chance changed
    engine::Engine* engine = nullptr;
    std::vector<std::string> wait_lines;
    std::string fingerprint;
    std::vector<std::string> facts;
};

Outcome tryOn(engine::Engine& e, const script::Knowledge& known, float fps, const Tried* step,
              const std::string& before) {
    Outcome o;
    o.started = true;
    o.engine = &e;
    if (step) {
        o.played = playOn(e, known, fps, step->lines);
    } else {
        // Waits in short steps until some step's chance changes, replayed as one wait: the
        // same frames as the short ones.
        for (double waited = kWaitChunk; waited <= kMaxWait + 1e-9 && !o.played; waited += kWaitChunk) {
            if (!playOn(e, known, fps, {waitLine(kWaitChunk)})) break;
            if (fingerprintOf(*e.scene(), engine::stepsOf(*e.scene())) != before) {
                o.wait_lines = {waitLine(waited)};
                o.played = true;
            }
        }
    }
    if (!o.played) return o;
    const StepBook after = engine::stepsOf(*e.scene());
    o.fingerprint = fingerprintOf(*e.scene(), after);
    o.facts = sortedFacts(*e.scene(), after);
    return o;
}

// A few threads that run jobs, the last added first (a depth-first search needs the
// outcomes of its deepest state first); jobs still queued when it goes are dropped (their
// futures are never waited on).
class Workers {
public:
    explicit Workers(unsigned count) {
        for (unsigned i = 0; i < count; ++i) _threads.emplace_back([this] { work(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        for (std::thread& t : _threads) t.join();
    }
    bool empty() const { return _threads.empty(); }
    void add(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
        }
        _wake.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
                if (_stop) return;
                job = std::move(_jobs.back());
                _jobs.pop_back();
            }
            job();
        }
    }
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stop = false;
    std::vector<std::thread> _threads;
};

// Threads that play tries ahead of an exhaustive search (a search that stops at the first
// way out would mostly play them for nothing): as many as the machine has, up to 8 (more
// would only park more games).
unsigned workerCount(const Sandbox& sandbox) {
    if (!sandbox.another()) return 0;
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores, 1u, 8u);
}

class Search {
public:
    Search(Sandbox& sandbox, const SolveLimits& limits)
        : _sandbox(sandbox),
          _limits(limits),
          _live(&sandbox),
          _workers(limits.exhaustive ? workerCount(sandbox) : 0) {}

    Solution run() {
        Solution out;
        engine::Engine* e = restartAt({});
        if (!e || !e->scene()) {
            out.loaded = false;
            out.why = "the scene does not start";
            return out;
        }
        _nodes.push_back({{}, fingerprintOf(*e->scene(), stepsOf(*e->scene())), -1, false, {}, false, {}});
        _seen.emplace(_nodes[0].fingerprint, 0);
        _at = 0;
        out.start_facts = sortedFacts(*e->scene(), stepsOf(*e->scene()));
        std::vector<std::pair<std::size_t, std::size_t>> stack{{0, 0}};  // node, next candidate
        std::optional<std::size_t> goal;
        while (!stack.empty() && !(goal && !_limits.exhaustive)) {
            if (_nodes.size() >= _limits.max_states) {
                out.capped = true;
                break;
            }
            auto& [node, next] = stack.back();
            const std::size_t at = node;
            // What a state offers is read once, from the game the first time it stands there:
            // a state left with nothing to try is then popped without starting the scene again.
            if (!_nodes[at].recorded) {
                if (_at != at && !restartAt(_nodes[at].path, at)) break;
                engine::Scene& scene = *_engine->scene();
                const StepBook book = engine::stepsOf(scene);
                _nodes[at].recorded = true;
                if (book.escaped) {
                    _nodes[at].escaped = true;
                } else {
                    record(scene, book);
                    for (const Candidate& c : candidatesOf(scene, book))
                        _nodes[at].cands.push_back({c.planned, c.lines, c.offer->only_adds});
                }
            }
            if (_nodes[at].escaped) {
                if (!goal) goal = at;
                stack.pop_back();
                continue;
            }
            const std::vector<Tried>& cands = _nodes[at].cands;
            const std::optional<std::size_t> pick = nextTry(
                cands, next, [&](std::size_t k) { return _failed.count(failKey(at, cands[k].planned)) > 0; });
            if (!pick) {
                forget(at);
                stack.pop_back();
                continue;
            }
            const std::size_t i = *pick;
            const std::size_t done = cands.size() + 1;  // `next` past the wait: nothing left here
            startAhead(at, i, next);
            const Tried* tried = i < cands.size() ? &cands[i] : nullptr;
            Outcome o;
            Sandbox* ahead = nullptr;  // the sandbox a try started ahead ran in
            if (auto it = _ahead.find({at, i}); it != _ahead.end()) {
                ahead = it->second.game;
                // One no worker has begun yet is played here rather than waited for.
                if (!it->second.job->taken.exchange(true))
                    it->second.job->done.set_value(it->second.job->run());
                o = it->second.done.get();
                _ahead.erase(it);
                if (!o.started) break;
            } else {
                if (_at != at && !restartAt(_nodes[at].path, at)) break;
                o = tryOn(*_engine, *_knowledge, _sandbox.fps(), tried, _nodes[at].fingerprint);
                _at = kNowhere;
            }
            SolvedStep step;
            step.wait = !tried;
            const bool only_adds = tried && tried->only_adds;
            if (tried) {
                step.planned = tried->planned;
                step.lines = tried->lines;
            } else {
                step.lines = o.wait_lines;
            }
            const std::string& fp = o.fingerprint;
            if (!o.played || fp == _nodes[at].fingerprint || _seen.count(fp)) {
                if (tried) _failed.insert(failKey(at, step.planned));
                if (o.played)
                    if (auto seen = _seen.find(fp); seen != _seen.end() && seen->second != at)
                        _nodes[at].next.push_back(seen->second);
                if (ahead) _spare.push_back(ahead);
                continue;
            }
            if (ahead) {
                _spare.push_back(_live);
                _live = ahead;
                _engine = o.engine;
            }
            step.facts = o.facts;
            Node child{_nodes[at].path, fp, static_cast<long>(at), false, {}, false, {}};
            child.path.push_back(step);
            _seen.emplace(fp, _nodes.size());
            _nodes[at].next.push_back(_nodes.size());
            _nodes.push_back(std::move(child));
            _at = _nodes.size() - 1;
            // A step that only adds leaves nothing to try beside it.
            if (only_adds) next = done;
            stack.push_back({_at, 0});
        }
        out.states = _nodes.size();
        out.replays = _replays;
        if (!goal) {
            out.why = explain();
            return out;
        }
        out.escaped = true;
        out.steps = _nodes[*goal].path;
        if (_at != *goal) restartAt(out.steps, *goal);
        out.ending = ending();
        if (_limits.exhaustive) deadEnds(out);
        return out;
    }

private:
    struct Node {
        std::vector<SolvedStep> path;
        std::string fingerprint;
        long parent;
        bool escaped;
        std::vector<std::size_t> next;  // the states its steps lead to, seen before or not
        bool recorded = false;
        std::vector<Tried> cands;  // what it offers, once recorded
    };

    // What a state showed, for explain(): the facts that held, every step offered and what
    // kept it out of reach.
    void record(engine::Scene& scene, const StepBook& book) {
        Room room(scene, book);
        for (const std::string& f : book.facts) _ever.insert(f);
        for (const StepOffer& o : book.offers) {
            for (const engine::StepNeed& need : o.needs)
                if (need.holds) _ever.insert(need.fact);
            const Place p = room.placeOf(o);
            if (p.ok) _ever.insert("reach " + key(o.step));
            else _blockers[key(o.step)] = p.blocker;
            _offers[key(o.step)] = o;
        }
    }
    std::set<std::string> _ever;
    std::map<std::string, StepOffer> _offers;  // by key, as last seen
    std::map<std::string, std::string> _blockers;
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

    std::string failKey(std::size_t node, const PlannedStep& s) const {
        return std::to_string(node) + "#" + key(s);
    }

    static std::vector<std::string> linesOf(const std::vector<SolvedStep>& path) {
        std::vector<std::string> lines;
        for (const SolvedStep& s : path) lines.insert(lines.end(), s.lines.begin(), s.lines.end());
        return lines;
    }

    // The tries at `at` that follow the one about to be played (step `i`, the plain order
    // standing at `next`), in the search's order, up to one whose outcome the rest hang on (a
    // step that only adds: once it reaches a new state nothing is tried beside it); `i_fails`
    // assumes `i` reaches no new state.
    std::vector<std::size_t> triesAfter(std::size_t at, std::size_t i, std::size_t next, bool i_fails) const {
        const std::vector<Tried>& cands = _nodes[at].cands;
        const auto failed = [&](std::size_t j) {
            return (i_fails && j == i) || _failed.count(failKey(at, cands[j].planned)) > 0;
        };
        std::vector<std::size_t> out;
        while (const std::optional<std::size_t> j = nextTry(cands, next, failed)) {
            out.push_back(*j);
            if (*j < cands.size() && cands[*j].only_adds) break;
        }
        return out;
    }

    // The tries at `at` after the one about to be played (step `i`) are each played now, on
    // the workers, in a sandbox of its own started afresh and taken to `at`: by the time the
    // search comes back to them their outcomes are known, and a try that reached a new state
    // hands its game on. After a step that only adds, what follows is tried only if it
    // reaches no new state: that is guessed from the state before (the same step reached none
    // there). A wrong guess costs only the tries played for nothing, never an outcome.
    void startAhead(std::size_t at, std::size_t i, std::size_t next) {
        if (_workers.empty() || !_knowledge) return;
        const std::vector<Tried>& cands = _nodes[at].cands;
        bool i_fails = false;
        if (i < cands.size() && cands[i].only_adds) {
            const long parent = _nodes[at].parent;
            if (parent < 0 || !_failed.count(failKey(static_cast<std::size_t>(parent), cands[i].planned)))
                return;
            i_fails = true;
        }
        std::shared_ptr<const script::ParsedScript> parsed;
        const std::vector<std::size_t> tries = triesAfter(at, i, next, i_fails);
        // The last try first, so that the next one is on top of the workers' stack.
        for (auto t = tries.rbegin(); t != tries.rend(); ++t) {
            const std::size_t j = *t;
            if (_ahead.count({at, j})) continue;
            Sandbox* game = spare();
            if (!game) return;
            if (!parsed)
                parsed = std::make_shared<const script::ParsedScript>(
                    script::parseScript(join(linesOf(_nodes[at].path)), "solver", *_knowledge));
            ++_replays;
            auto job = std::make_shared<Job>();
            std::optional<Tried> step;
            if (j < cands.size()) step = cands[j];
            job->run = [game, parsed, step, before = _nodes[at].fingerprint, known = &*_knowledge,
                        fps = _sandbox.fps()] {
                Outcome o;
                engine::Engine* e = game->restart();
                if (e && e->scene() &&
                    (parsed->commands.empty() || script::runScript(*e, *parsed, fps).status == 0))
                    o = tryOn(*e, *known, fps, step ? &*step : nullptr, before);
                return o;
            };
            _ahead.emplace(std::pair{at, j}, Ahead{game, job, job->done.get_future()});
            _workers.add([job] {
                if (!job->taken.exchange(true)) job->done.set_value(job->run());
            });
        }
    }

    // Tries played ahead for a state the search is done with go unused: their sandboxes come
    // back once they have finished.
    void forget(std::size_t at) {
        for (auto it = _ahead.lower_bound({at, 0}); it != _ahead.end() && it->first.first == at;)
            _unused.push_back(std::move(_ahead.extract(it++).mapped()));
    }

    Sandbox* spare() {
        std::erase_if(_unused, [this](Ahead& a) {
            if (a.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
            _spare.push_back(a.game);
            return true;
        });
        if (!_spare.empty()) {
            Sandbox* s = _spare.back();
            _spare.pop_back();
            return s;
        }
        std::unique_ptr<Sandbox> made = _sandbox.another();
        if (!made) return nullptr;
        _owned.push_back(std::move(made));
        return _owned.back().get();
    }

    // A fresh game taken along `path`; `_at` says which node it stands at, if any.
    engine::Engine* restartAt(const std::vector<SolvedStep>& path, std::size_t node = kNowhere) {
        ++_replays;
        _at = kNowhere;
        _engine = _live->restart();
        if (!_engine || !_engine->scene()) return nullptr;
        if (!_knowledge) _knowledge = script::knowledgeOf(*_engine);
        if (!play(linesOf(path))) return nullptr;
        _at = node;
        return _engine;
    }

    bool play(const std::vector<std::string>& lines) {
        return playOn(*_engine, *_knowledge, _sandbox.fps(), lines);
    }

    std::vector<std::string> ending() {
        const StepBook book = engine::stepsOf(*_engine->scene());
        std::vector<std::string> lines = book.escaped_lines;
        if (book.ending.empty()) return lines;
        for (double waited = kWaitChunk; waited <= kMaxEnding; waited += kWaitChunk) {
            play({waitLine(kWaitChunk)});
            const SceneObject* o = _engine->scene()->find(book.ending);
            if (o && o->activeInHierarchy()) {
                lines.push_back(waitLine(waited));
                lines.push_back("expect active " + book.ending + " yes");
                return lines;
            }
        }
        return lines;
    }

    // Why no way out: from the step that ends the room, the first fact it lacks, the step
    // that would give it, and so on down to a fact that no step gives.
    std::string explain();
    void deadEnds(Solution& out);

    // A try to play ahead: whoever takes it first (a worker, or the search when it needs the
    // outcome before any worker began) plays it.
    struct Job {
        std::atomic<bool> taken = false;
        std::function<Outcome()> run;
        std::promise<Outcome> done;
    };
    // A try started ahead for a node, on a worker.
    struct Ahead {
        Sandbox* game;
        std::shared_ptr<Job> job;
        std::future<Outcome> done;
    };

    Sandbox& _sandbox;
    SolveLimits _limits;
    Sandbox* _live;  // the sandbox whose game `_engine` is
    std::vector<std::unique_ptr<Sandbox>> _owned;
    std::vector<Sandbox*> _spare;
    std::map<std::pair<std::size_t, std::size_t>, Ahead> _ahead;  // by node and step
    std::vector<Ahead> _unused;
    Workers _workers;  // after the sandboxes: its threads stop before they go
    engine::Engine* _engine = nullptr;
    std::optional<script::Knowledge> _knowledge;
    std::vector<Node> _nodes;
    std::unordered_map<std::string, std::size_t> _seen;
    std::unordered_set<std::string> _failed;
    std::size_t _at = kNowhere;
    std::size_t _replays = 0;
};

}  // namespace

std::string describe(const PlannedStep& s) {
    static const char* const kWords[] = {"taking", "opening", "reading", "dropping", "solving", "pressing"};
    static_assert(std::size(kWords) == static_cast<std::size_t>(StepKind::StepKind_COUNT));
    std::string text = kWords[static_cast<int>(s.kind)];
    if (s.kind == StepKind::Drop || s.kind == StepKind::Read)
        text += " " + s.item + (s.kind == StepKind::Drop ? " on" : "");
    if (s.kind != StepKind::Read) text += " " + s.thing;
    return text;
}

namespace {

std::string Search::explain() {
    std::set<std::string>& ever = _ever;
    std::map<std::string, StepOffer>& offers = _offers;
    std::map<std::string, std::string>& blockers = _blockers;
    const StepOffer* way_out = nullptr;
    for (const auto& [k, o] : offers)
        if (o.escapes) way_out = &o;
    if (!way_out) return "no step of the room leads out";
    std::string why = "no way out: " + describe(way_out->step);
    std::set<std::string> asked;
    const StepOffer* at = way_out;
    for (int depth = 0; at && depth < 32; ++depth) {
        asked.insert(key(at->step));
        std::string lacking;
        for (const engine::StepNeed& need : at->needs)
            if (!ever.count(need.fact)) {
                lacking = need.fact;
                break;
            }
        // In reach with all it needs and still never taken: something over it (a lid) that some
        // step takes away.
        if (lacking.empty() && ever.count("reach " + key(at->step))) {
            lacking = "shows " + at->step.thing;
        } else if (lacking.empty()) {
            const std::string blocker =
                blockers.count(key(at->step)) ? blockers[key(at->step)] : at->step.thing;
            lacking = "shows " + blocker;
        }
        why += " needs " + lacking;
        const StepOffer* giver = nullptr;
        for (const auto& [k, o] : offers)
            if (!asked.count(k) && std::find(o.gives.begin(), o.gives.end(), lacking) != o.gives.end())
                giver = &o;
        if (!giver && ever.count(lacking)) return why + ", which holds, and still it never works";
        if (!giver) return why + ", which nothing in the room gives";
        why += ", which " + describe(giver->step) + " gives;";
        at = giver;
    }
    return why;
}

void Search::deadEnds(Solution& out) {
    // A state is alive when some step of it leads to an escape or to a state that is alive.
    std::vector<bool> alive(_nodes.size(), false);
    for (std::size_t i = 0; i < _nodes.size(); ++i) alive[i] = _nodes[i].escaped;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (alive[i]) continue;
            for (std::size_t n : _nodes[i].next)
                if (alive[n]) {
                    alive[i] = changed = true;
                    break;
                }
        }
    }
    // Each way into a dead end once: the first state on its path with no way out left.
    for (std::size_t i = 1; i < _nodes.size(); ++i) {
        if (alive[i] || !alive[static_cast<std::size_t>(_nodes[i].parent)]) continue;
        std::vector<PlannedStep> steps;
        for (const SolvedStep& s : _nodes[i].path) steps.push_back(s.planned);
        out.dead_ends.push_back(std::move(steps));
        std::string facts;
        for (const std::string& f : _nodes[i].path.back().facts) facts += (facts.empty() ? "" : ", ") + f;
        out.dead_end_facts.push_back(facts);
    }
}

}  // namespace

Solution solve(Sandbox& sandbox, const SolveLimits& limits) { return Search(sandbox, limits).run(); }

std::vector<std::string> progressFacts(const engine::Engine& live) {
    if (!live.scene()) return {};
    return sortedFacts(*live.scene(), engine::stepsOf(*live.scene()));
}

std::string canFact(const PlannedStep& step) { return "can " + key(step); }

bool escapedNow(const engine::Engine& live) { return live.scene() && engine::stepsOf(*live.scene()).escaped; }

std::string scriptOf(const Solution& s, const std::string& scene_line, const std::string& title) {
    std::ostringstream out;
    out << "# " << title << "\n";
    if (!scene_line.empty()) out << "# scene: " << scene_line << "\n";
    for (const SolvedStep& step : s.steps) {
        out << "\n# " << (step.wait ? std::string("waiting") : describe(step.planned));
        if (!step.planned.wall.empty())
            out << " (" << step.planned.wall << (step.planned.view.empty() ? "" : ", " + step.planned.view)
                << ")";
        out << "\n";
        for (const std::string& l : step.lines) out << l << "\n";
    }
    if (!s.ending.empty()) out << "\n# the escape\n";
    for (const std::string& l : s.ending) out << l << "\n";
    return out.str();
}

}  // namespace solver
