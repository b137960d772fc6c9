// The hints' planner; see planner.h.
#include "solver/planner.h"

#include <algorithm>
#include <iterator>

#include "platform/engine.h"

namespace solver {

namespace {

// a - b, as multisets of sorted texts.
std::vector<std::string> minus(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

std::uint64_t fnv(const std::vector<std::string>& facts) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& f : facts) {
        for (unsigned char c : f) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    }
    return h;
}

// The live facts say the step can be taken now: the search's "can" fact for it holds.
bool canTakeNow(const engine::PlannedStep& s, const std::vector<std::string>& live) {
    return std::binary_search(live.begin(), live.end(), canFact(s));
}

}  // namespace

std::vector<bool> doneSteps(const Solution& plan, const std::vector<std::string>& live) {
    const std::size_t n = plan.steps.size();
    std::vector<std::vector<std::string>> added(n), removed(n);
    const std::vector<std::string> none;
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<std::string>& before = i == 0 ? plan.start_facts : plan.steps[i - 1].facts;
        added[i] = minus(plan.steps[i].facts, before);
        removed[i] = minus(before, plan.steps[i].facts);
    }
    std::vector<bool> done(n + 1, false);  // done[n]: past the plan's end, nothing
    for (std::size_t i = n; i-- > 0;) {
        if (added[i].empty()) {
            done[i] = done[i + 1];
            continue;
        }
        bool all = true;
        for (const std::string& f : added[i]) {
            if (std::binary_search(live.begin(), live.end(), f)) continue;
            // Used up later by a step that is done.
            bool used = false;
            for (std::size_t j = i + 1; j < n && !used; ++j)
                used = done[j] && std::binary_search(removed[j].begin(), removed[j].end(), f);
            all = all && used;
        }
        done[i] = all;
    }
    done.pop_back();
    return done;
}

const Solution& RoomPlanner::planFor(const std::string& scene_file) {
    auto it = _plans.find(scene_file);
    if (it != _plans.end()) return it->second;
    Solution plan;
    if (auto sandbox = _make(scene_file)) plan = solve(*sandbox);
    return _plans.emplace(scene_file, std::move(plan)).first->second;
}

std::vector<engine::PlannedStep> RoomPlanner::nextSteps(const engine::Engine& live, std::size_t max) {
    std::vector<engine::PlannedStep> out;
    if (!live.scene() || max == 0) return out;
    // Escaped already: nothing is left to do.
    if (escapedNow(live)) return out;
    const std::vector<std::string> facts = progressFacts(live);
    const Solution& plan = planFor(live.scene()->file());
    if (!plan.escaped) return out;
    const std::vector<bool> done = doneSteps(plan, facts);
    // The facts cannot always tell a step done: a player who took the steps in another order
    // than the plan's spends their effects differently (both diamonds taken before either is
    // set), and a step that leaves no fact of its own is only as done as the step after it.
    // Two readings of the live game settle it: a step that can be taken now is still to do
    // when taking it took its chance away in the plan (the key stays pressable once taken, a
    // clue read is read), and the hint starts at the first step still to do that can be taken
    // now, since one that cannot was done some other way. What follows it is read as before,
    // so that a check that opens only once the answer before it is in can finish that answer's
    // hint. When no step still to do can be taken, the first one leads.
    std::vector<bool> open(plan.steps.size());
    std::vector<bool> can(plan.steps.size());
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const std::vector<std::string>& before = i == 0 ? plan.start_facts : plan.steps[i - 1].facts;
        const engine::PlannedStep& step = plan.steps[i].planned;
        can[i] = canTakeNow(step, facts);
        const bool spends_chance = canTakeNow(step, before) && !canTakeNow(step, plan.steps[i].facts);
        open[i] = !plan.steps[i].wait && (!done[i] || (can[i] && spends_chance));
    }
    std::size_t first = plan.steps.size();
    for (std::size_t i = 0; i < plan.steps.size() && first == plan.steps.size(); ++i)
        if (open[i] && can[i]) first = i;
    for (std::size_t i = 0; i < plan.steps.size() && first == plan.steps.size(); ++i)
        if (open[i]) first = i;
    for (std::size_t i = first; i < plan.steps.size(); ++i) {
        if (!open[i]) continue;
        const engine::PlannedStep& s = plan.steps[i].planned;
        // Drops of one item in one close-up, one after the other, are one step that uses it
        // that many times (two diamonds on the barrel's lid).
        if (!out.empty() && s.kind == engine::StepKind::Drop && out.back().kind == engine::StepKind::Drop &&
            out.back().item == s.item && out.back().view == s.view && out.back().wall == s.wall) {
            ++out.back().count;
            continue;
        }
        if (out.size() == max) break;
        out.push_back(s);
    }
    return out;
}

std::uint64_t RoomPlanner::progressKey(const engine::Engine& live) { return fnv(progressFacts(live)); }

}  // namespace solver
