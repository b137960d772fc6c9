// Random play of the shipped room; see random_play.h.
#include "fuzz/random_play.h"

#include <cstdio>
#include <iterator>
#include <sstream>

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace monkey {

// The state moves on by one odd constant, wrapping at 64 bits, so it passes through all 2^64
// values before it repeats. The steps below mix only the copy in z and never write back to the
// state.
std::uint64_t Rng::next() {
    // splitmix64
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// A name that a script line can carry as one word.
bool plainName(const std::string& name) {
    if (name.empty() || name[0] == '#' || name[0] == '"') return false;
    // The unsigned type matters: as signed chars, the bytes of UTF-8 letters would be negative and
    // fall under the test for blanks, so accented names would be refused.
    for (unsigned char c : name)
        if (c <= ' ' || c == '"' || c == 0x7f) return false;
    return true;
}

// The draw is 0 to 7, so the names run from slot_1 to slot_8.
std::string slot(Rng& rng) { return "Main_Script.slot_" + std::to_string(1 + rng.below(8)); }

// Fields of Main_Script that name a drop placeholder.
std::vector<std::string> placeholders(const engine::Scene& scene) {
    std::vector<std::string> out;
    if (const engine::Component* ms = scene.single("Main_Script"))
        for (const engine::FieldDesc& f : ms->schema().fields)
            if (f.name.size() > 3 && f.name.ends_with("_Ph")) out.push_back("Main_Script." + f.name);
    return out;
}

template <class T>
const T& pick(Rng& rng, const std::vector<T>& from) {
    // The list must not be empty, since below(0) gives 0 and would index past the end; callers
    // test for that first. The result refers into the list, so it must be used while the list
    // lives.
    return from[rng.below(from.size())];
}

enum class Kind { ClickShowing, ClickAny, ClickPoint, DragFromSlot, TapSlot, Back, Wait, Frames, Menu, Raw };

// How often each kind of line comes, out of the sum of the weights.
struct Row {
    Kind kind;
    int weight;
};
// The order counts as well as the weights: next() walks the rows from the top, so moving a row
// makes the same seed give other lines.
constexpr Row kMix[] = {
    {Kind::ClickShowing, 30}, {Kind::ClickAny, 8}, {Kind::ClickPoint, 8}, {Kind::DragFromSlot, 20},
    {Kind::TapSlot, 3},       {Kind::Back, 4},     {Kind::Wait, 12},      {Kind::Frames, 3},
    {Kind::Menu, 9},          {Kind::Raw, 3},
};
constexpr int totalWeight() {
    int sum = 0;
    for (const Row& r : kMix) sum += r.weight;
    return sum;
}
static_assert(totalWeight() == 100, "the mix reads as percentages");

}  // namespace

std::string RandomPlay::point() {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", static_cast<int>(_rng.below(1920)),
                  static_cast<int>(_rng.below(1080)));
    return text;
}

// Objects that are not showing can be drawn too. After eight names that a line cannot carry, or in
// an empty scene, a point stands in, so the caller still gets a target.
std::string RandomPlay::anyTarget(engine::Scene& scene) {
    const auto& all = scene.ordered();
    for (int tries = 0; tries < 8 && !all.empty(); ++tries)
        if (const std::string& n = all[_rng.below(all.size())]->name(); plainName(n)) return n;
    return point();
}

std::string RandomPlay::showingObject(engine::Scene& scene) {
    std::vector<const engine::SceneObject*> showing;
    for (const engine::SceneObject* o : scene.ordered())
        if (o->activeInHierarchy() && plainName(o->name())) showing.push_back(o);
    return showing.empty() ? point() : pick(_rng, showing)->name();
}

// Seven waits in ten last 0.05 to 2 seconds, a quarter 2 to 10, and one in twenty 20 to 120. A
// first draw of 0.8, for example, picks the middle range, and a second draw sets the length in it.
std::string RandomPlay::wait() {
    char text[32];
    const double u = _rng.unit();
    const double seconds = u < 0.7 ? _rng.between(0.05, 2) : u < 0.95 ? _rng.between(2, 10) : _rng.between(20, 120);
    std::snprintf(text, sizeof text, "wait %.2f", seconds);
    return text;
}

// A press of a menu button that is showing (the runner refuses an op: target with none).
std::string RandomPlay::menuPress(engine::Scene& scene) {
    const engine::Component* ui = scene.single("UI_script");
    if (!ui) return "key Escape";
    std::vector<std::string> showing;
    for (const engine::OpDesc& op : ui->schema().ops) {
        for (const engine::SceneObject* o : scene.ordered()) {
            if (!o->activeInHierarchy()) continue;
            const auto* b = o->get<engine::ButtonWidget>();
            const auto* t = o->get<engine::EventTrigger>();
            if ((b && b->interactable && engine::bindsOp(b->click, "UI_script", op.name)) ||
                (t && engine::bindsOp(t->tap, "UI_script", op.name))) {
                showing.push_back("click op:UI_script." + op.name);
                // One showing object is enough. Stopping here lists an op once however many
                // objects are bound to it, so the ops stay equally likely.
                break;
            }
        }
    }
    return showing.empty() ? "key Escape" : pick(_rng, showing);
}

std::string RandomPlay::next(engine::Scene& scene) {
    int roll = static_cast<int>(_rng.below(totalWeight()));
    Kind kind = kMix[0].kind;
    // Each row passed takes its weight off the roll. A roll of 35 fails the first row (30),
    // becomes 5, and falls within the second (8): ClickAny.
    for (const Row& r : kMix) {
        if (roll < r.weight) {
            kind = r.kind;
            break;
        }
        roll -= r.weight;
    }
    switch (kind) {
        case Kind::ClickShowing: return "click " + showingObject(scene);
        case Kind::ClickAny: return "click " + anyTarget(scene);
        case Kind::ClickPoint: return "click " + point();
        case Kind::DragFromSlot: {
            const std::vector<std::string> spots = placeholders(scene);
            // Half the drags go to a placeholder, a quarter to a showing object and a quarter to a
            // point. With no placeholders, their half goes to showing objects.
            const double u = _rng.unit();
            const std::string to = u < 0.5 && !spots.empty() ? pick(_rng, spots)
                                   : u < 0.75               ? showingObject(scene)
                                                            : point();
            return "drag " + slot(_rng) + " " + to;
        }
        case Kind::TapSlot: return "click " + slot(_rng);
        case Kind::Back: return "key Escape";
        case Kind::Wait: return wait();
        case Kind::Frames: return "frames " + std::to_string(1 + _rng.below(30));
        case Kind::Menu: return menuPress(scene);
        case Kind::Raw: {
            // The three are drawn independently, so an up may come with no down before it.
            static const char* kRaw[] = {"down", "move", "up"};
            return std::string(kRaw[_rng.below(std::size(kRaw))]) + " " +
                   (_rng.below(2) ? showingObject(scene) : point());
        }
    }
    return "frames 1";
}

// The lines taken are a run from the start, so each still follows the ones before it. About 15% of
// sessions get the whole solution, 30% a part of random length (which may also be all of it), and
// 55% nothing.
std::vector<std::string> RandomPlay::opening(const std::vector<std::string>& solution) {
    const double u = _rng.unit();
    std::size_t n = 0;
    if (u < 0.15) n = solution.size();                           // out, then random play
    else if (u < 0.45) n = 1 + _rng.below(solution.size());     // somewhere along the way
    return {solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<std::string> actions(const std::string& script_text) {
    std::vector<std::string> out;
    std::istringstream in(script_text);
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts at the line feed only, so a file with CRLF ends would otherwise leave a
        // carriage return on the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // For a line of one word the second search finds nothing, and the huge length that results
        // is cut by substr to the rest of the line.
        const std::string word = line.substr(first, line.find_first_of(" \t", first) - first);
        if (word == "expect" || word == "screenshot") continue;
        out.push_back(line.substr(first));
    }
    return out;
}

}  // namespace monkey
