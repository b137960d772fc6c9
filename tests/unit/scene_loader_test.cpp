// Scene files: every fault names the file and, where there is one, the object and field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/kinds.h"
#include "probe.h"
#include "platform/loader.h"
#include "platform/log.h"
#include "platform/scene_check.h"
#include "platform/widgets.h"

using testing_support::probeRegistry;

namespace {

// Loads the text under the fixed name "bad.json", which the expected messages start with, and
// joins the faults one per line, so that a row can search them as one string. Warnings such as
// unbound references are joined in too: a test that compares the result with "" asks for a load
// without any warning, not just without errors.
std::string faultsOf(const std::string& text) {
    engine::LoadResult r = engine::SceneLoader::loadText(text, "bad.json", probeRegistry());
    std::string all;
    for (const auto& f : r.faults) all += f.text() + "\n";
    // A load with errors must hand out no scene, so no caller can play a half-built one. The check
    // sits here so that each text passed through this helper is held to it, and being an EXPECT it
    // still lets the faults be returned.
    if (r.hasErrors()) {
        EXPECT_EQ(r.scene, nullptr);
    }
    return all;
}

// One broken text and what the loader must say of it. Since expected is only a fragment, a row
// still passes when the same text brings further faults, and only what is quoted is pinned.
struct BadScene {
    const char* what;
    const char* text;
    const char* expected;  // a fragment of the fault line
};

// Each row aims at one rule, with the rest of its text well formed. A cycle is blamed on the link
// that closes it in file order: with X to A, A to B and B to C accepted, C to A is the fault, and
// X, which only leads into the ring, is not named. The numbers sit just past different limits:
// -1e999 overflows a double and fails the parse, 1e40 is a fine double but above the largest float
// (about 3.4e38), and 3e12 is whole but above the largest int, 2147483647.
const BadScene kBad[] = {
    {"empty", "", "bad.json: the file is empty"},
    {"blank", "  \n\t", "bad.json: the file is empty"},
    {"not JSON", "objects: none", "bad.json: not valid JSON"},
    {"truncated", R"({"objects": [{"name": "A", "pos": [1,)", "bad.json: not valid JSON"},
    {"not an object", "[1, 2]", "expected a JSON object"},
    {"no objects", R"({"mixers": []})", "\"objects\" must be a list"},
    {"unknown top key", R"({"objects": [], "extra": 1})", "field 'extra': unknown key"},
    {"nameless", R"({"objects": [{"pos": [1, 2]}]})", "entry 0 of \"objects\" has no name"},
    {"duplicate", R"({"objects": [{"name": "A"}, {"name": "A"}]})", "object 'A': duplicate name"},
    {"dangling parent", R"({"objects": [{"name": "A", "parent": "Nowhere"}]})",
     "object 'A', field 'parent': no object named 'Nowhere'"},
    {"cycle", R"({"objects": [{"name": "A", "parent": "B"}, {"name": "B", "parent": "A"}]})",
     "object 'B', field 'parent': parent 'A' would make a cycle"},
    {"cycle of three, entered from outside",
     R"({"objects": [{"name": "X", "parent": "A"}, {"name": "A", "parent": "B"}, {"name": "B", "parent": "C"}, {"name": "C", "parent": "A"}]})",
     "object 'C', field 'parent': parent 'A' would make a cycle"},
    {"own parent", R"({"objects": [{"name": "A", "parent": "A"}]})", "object 'A', field 'parent': parent 'A' would make a cycle"},
    {"wrong pos type", R"({"objects": [{"name": "A", "pos": "left"}]})",
     "object 'A', field 'pos': expected [x, y]"},
    {"wrong active type", R"({"objects": [{"name": "A", "active": "yes"}]})",
     "object 'A', field 'active': expected true or false"},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
     "object 'A', field 'colour': unknown key"},
    {"unknown kind", R"({"objects": [{"name": "A", "components": {"Gizmo": {}}}]})",
     "object 'A', field 'Gizmo': unknown component kind 'Gizmo'"},
    {"unknown field", R"({"objects": [{"name": "A", "components": {"Probe": {"speed": 2}}}]})",
     "object 'A', field 'Probe.speed': unknown field of Probe"},
    {"private field", R"({"objects": [{"name": "A", "components": {"Probe": {"hidden": 2}}}]})",
     "field 'Probe.hidden': private state"},
    {"wrong field type", R"({"objects": [{"name": "A", "components": {"Probe": {"count": "two"}}}]})",
     "field 'Probe.count': expected an integer, got string"},
    {"dangling reference", R"({"objects": [{"name": "A", "components": {"Probe": {"target": "Ghost"}}}]})",
     "field 'Probe.target': no object named 'Ghost'"},
    {"unknown operation",
     R"({"objects": [{"name": "A", "components": {"Probe": {}, "ButtonWidget": {"click": ["Probe.fly"]}}}]})",
     "field 'ButtonWidget.click': unknown operation 'fly' of Probe"},
    {"missing argument",
     R"({"objects": [{"name": "A", "components": {"Probe": {}, "ButtonWidget": {"click": ["Probe.withInt"]}}}]})",
     "takes an argument"},
    {"binding to a missing kind",
     R"({"objects": [{"name": "A", "components": {"ButtonWidget": {"click": ["Probe.a"]}}}]})",
     "the scene has no Probe"},
    {"bad clip", R"({"objects": [{"name": "A", "components": {"AnimationPlayer": {"clips": {"X": {"length": 0}}}}}]})",
     "clip 'X': needs a positive length"},
    {"number beyond a double", R"({"objects": [{"name": "A", "pos": [-1e999, 0]}]})", "bad.json: not valid JSON"},
    {"number beyond a float", R"({"objects": [{"name": "A", "pos": [1e40, 0]}]})",
     "object 'A', field 'pos': expected [x, y]"},
    {"integer beyond int", R"({"objects": [{"name": "A", "components": {"Probe": {"count": 3e12}}}]})",
     "field 'Probe.count': expected an integer"},
    {"huge unsigned", R"({"objects": [{"name": "A", "components": {"Probe": {"count": 18446744073709551615}}}]})",
     "field 'Probe.count': integer out of range"},
    {"components not an object", R"({"objects": [{"name": "A", "components": [1]}]})",
     "field 'components': expected an object"},
    // Closed sets of values and bounded numbers.
    {"unknown alignment", R"({"objects": [{"name": "A", "components": {"TextLabel": {"align": "rigth"}}}]})",
     "object 'A', field 'TextLabel.align': expected \"left\", \"centre\" or \"right\", got \"rigth\""},
    {"alignment not a name", R"({"objects": [{"name": "A", "components": {"TextLabel": {"align": 2}}}]})",
     "field 'TextLabel.align': expected a name, got number"},
    {"huge font", R"({"objects": [{"name": "A", "components": {"TextLabel": {"fontSize": 30000}}}]})",
     "field 'TextLabel.fontSize': expected a number from 1 to 400, got 30000"},
    {"no font size", R"({"objects": [{"name": "A", "components": {"TextLabel": {"fontSize": 0}}}]})",
     "field 'TextLabel.fontSize': expected a number from 1 to 400, got 0"},
    {"unknown mixer",
     R"({"mixers": [{"name": "SFX"}, {"name": "BGM"}], "objects": [{"name": "A", "components": {"SoundSource": {"clip": "a.wav", "mixer": "NoSuchMixer"}}}]})",
     "field 'SoundSource.mixer': no mixer 'NoSuchMixer' in the scene; expected \"SFX\" or \"BGM\""},
    {"mixer in a scene of none", R"({"objects": [{"name": "A", "components": {"SoundSource": {"mixer": "SFX"}}}]})",
     "field 'SoundSource.mixer': no mixer 'SFX' in the scene (it declares none)"},
    {"unknown autoplay state",
     R"({"objects": [{"name": "A", "components": {"AnimationPlayer": {"autoplay": "NoSuchState", "clips": {"Spin": {"length": 1}}}}}]})",
     "field 'AnimationPlayer.autoplay': no state 'NoSuchState' among the clips"},
    {"binding plays a missing state",
     R"({"objects": [{"name": "A", "components": {"AnimationPlayer": {"clips": {"Spin": {"length": 1}}}}},
                     {"name": "B", "components": {"ButtonWidget": {"click": [{"op": "AnimationPlayer.Play", "arg": "Spinn"}]}}}]})",
     "object 'B', field 'ButtonWidget.click': no state 'Spinn' on the AnimationPlayer of 'A'"},
    {"unknown key", R"({"objects": [{"name": "A", "components": {"KeyTrigger": {"key": "Escpae"}}}]})",
     "field 'KeyTrigger.key': expected \"Escape\", got \"Escpae\""},
    // Calls that fire themselves would recurse without end on their first run.
    {"call that fires itself",
     R"({"objects": [{"name": "Loop", "components": {"DelayedCall": {"run": [{"op": "DelayedCall.Fire", "object": "Loop"}]}}}]})",
     "object 'Loop', field 'DelayedCall.run': Fire runs itself again ('Loop' -> 'Loop')"},
    {"calls that fire each other",
     R"({"objects": [{"name": "A", "components": {"DelayedCall": {"run": [{"op": "DelayedCall.Fire", "object": "B"}]}}},
                     {"name": "B", "components": {"DelayedCall": {"run": ["Probe.a", {"op": "DelayedCall.Fire", "object": "A"}]}}},
                     {"name": "P", "components": {"Probe": {}}}]})",
     "object 'B', field 'DelayedCall.run': Fire runs itself again ('A' -> 'B' -> 'A')"},
    {"sliders whose changes set each other",
     R"({"objects": [{"name": "A", "components": {"SliderWidget": {"changed": [{"op": "SliderWidget.setValue", "object": "B", "arg": 1}]}}},
                     {"name": "B", "components": {"SliderWidget": {"changed": [{"op": "SliderWidget.setValue", "object": "A", "arg": 0}]}}}]})",
     "object 'B', field 'SliderWidget.changed': setValue runs itself again ('A' -> 'B' -> 'A')"},
    {"a template whose copy spawns the template as it wakes",
     R"({"objects": [{"name": "Maker", "components": {"Spawner": {"prefab": "Copy"}}},
                     {"name": "Copy", "template": true, "components": {"SliderWidget": {"value": 5, "changed": ["Spawner.Spawn"]}}}]})",
     "object 'Copy', field 'SliderWidget.changed': Spawn runs itself again ('Maker' -> 'Copy' -> 'Maker')"},
    // Names that become file names stay inside their asset folder.
    {"sprite outside its folder", R"({"objects": [{"name": "A", "components": {"ImageWidget": {"sprite": "../sprites/Logo"}}}]})",
     "object 'A', field 'ImageWidget.sprite': '../sprites/Logo' is not a plain file name"},
    {"clip outside its folder", R"({"objects": [{"name": "A", "components": {"SoundSource": {"clip": "../settings.json"}}}]})",
     "object 'A', field 'SoundSource.clip': '../settings.json' is not a plain file name"},
    {"effect sprite outside its folder", R"({"objects": [{"name": "A", "components": {"ParticleEffect": {"sprite": "/etc/x"}}}]})",
     "field 'ParticleEffect.sprite': '/etc/x' is not a plain file name"},
    // A parser keeps the last of two equal keys: the first list of objects would vanish.
    {"a second list of objects", R"({"objects": [{"name": "A"}], "objects": [{"name": "B"}]})",
     "bad.json: duplicate key 'objects' at the top level"},
    {"a field written twice",
     R"({"objects": [{"name": "A"}, {"name": "B", "components": {"ImageWidget": {"colour": [1, 1, 1, 1], "colour": [0, 0, 0, 1]}}}]})",
     "bad.json: duplicate key 'colour' in /objects/1/components/ImageWidget"},
    {"a key written twice deep in a list",
     R"({"objects": [{"name": "A", "components": {"AnimationPlayer": {"clips": {"S": {"length": 1, "tracks": [{"property": "scale", "keys": [[0, 1]]}, {"property": "scale", "property": "position", "keys": [[0, [0, 0]]]}]}}}}}]})",
     "bad.json: duplicate key 'property' in /objects/0/components/AnimationPlayer/clips/S/tracks/1"},
    {"animated sprite outside its folder",
     R"({"objects": [{"name": "A", "components": {"ImageWidget": {}, "AnimationPlayer": {"clips": {"S": {"length": 1, "tracks": [{"property": "sprite", "keys": [[0, ".hidden"]]}]}}}}}]})",
     "field 'AnimationPlayer.clips': clip 'S': sprite '.hidden' is not a plain file name"},
};

}  // namespace

// Runs the whole table through faultsOf, which also checks for each row that no scene came back.
TEST(SceneLoader, EveryMalformedFileNamesFileObjectAndField) {
    for (const BadScene& b : kBad) {
        const std::string faults = faultsOf(b.text);
        // EXPECT rather than ASSERT, so one wrong message does not hide the rows after it. The
        // failure text prints the row's label and all the faults that did come.
        EXPECT_NE(faults.find(b.expected), std::string::npos)
            << b.what << ": expected a fault containing \"" << b.expected << "\", got:\n" << faults;
    }
}

// The accepted side of the closed sets and bounds in kBad: a font size of exactly 400, a mixer the
// scene declares, and an autoplay state found among the clips. B's click names no object, so its
// Play has to find the AnimationPlayer on A for "Spin" to be checked there.
TEST(SceneLoader, SoundChoicesLoadAndReadBackByName) {
    engine::LoadResult r = engine::SceneLoader::loadText(R"({"mixers": [{"name": "BGM"}], "objects": [
      {"name": "A", "components": {"TextLabel": {"align": "left", "fontSize": 400},
                                   "SoundSource": {"clip": "a.wav", "mixer": "BGM"},
                                   "AnimationPlayer": {"autoplay": "Spin", "clips": {"Spin": {"length": 1}}}}},
      {"name": "B", "components": {"ButtonWidget": {"click": [{"op": "AnimationPlayer.Play", "arg": "Spin"}]}}}
    ]})", "ok.json", probeRegistry());
    // ASSERT, because a failed load leaves r.scene null and the lines below go straight through
    // it.
    ASSERT_FALSE(r.hasErrors()) << (r.faults.empty() ? "" : r.faults[0].text());
    auto* label = r.scene->find("A")->get<engine::TextLabel>();
    EXPECT_EQ(label->align, engine::TextAlign::Left);
    // The label holds an enum, but its schema gives the field back as the name used in the file.
    // std::get throws if the field reads as another type, which also fails the test.
    EXPECT_EQ(std::get<std::string>(label->schema().field("align")->get(*label)), "left");
}

// An object reference left out of the file is a warning, not an error: the scene is still built,
// and the fault carries the unbound flag to tell the two apart.
TEST(SceneLoader, ReportsUnboundReferencesAsWarnings) {
    engine::LoadResult r = engine::SceneLoader::loadText(
        R"({"objects": [{"name": "A", "components": {"Probe": {"count": 3}}}]})", "u.json",
        probeRegistry());
    ASSERT_NE(r.scene, nullptr);
    // Exactly one fault: Probe's real, flag and text are left out as well, but only the missing
    // object reference is worth a warning. The ASSERT also guards the indexing of faults[0] below.
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_TRUE(r.faults[0].unbound);
    EXPECT_EQ(r.faults[0].text(), "u.json: object 'A', field 'Probe.target': unbound (object)");
}

// A's target names B, which comes later in the file, so references can only be resolved once the
// objects exist. The click list mixes the forms a binding can take: a bare "Kind.operation" text,
// one with an argument, and one that also names the object to call. For withObject the argument
// "B" must arrive as the object, not as its name.
TEST(SceneLoader, BindsFieldsBindingsAndArguments) {
    engine::LoadResult r = engine::SceneLoader::loadText(R"({"objects": [
      {"name": "A", "components": {"Probe": {"count": 3, "real": 1.5, "flag": true, "text": "hi",
                                             "target": "B"}}},
      {"name": "B", "parent": "A", "components": {"ButtonWidget": {"click": [
         "Probe.a", {"op": "Probe.withInt", "arg": 4}, {"op": "Probe.withObject", "object": "A", "arg": "B"}]}}}
    ]})", "ok.json", probeRegistry());
    ASSERT_FALSE(r.hasErrors()) << (r.faults.empty() ? "" : r.faults[0].text());
    auto* p = r.scene->find("A")->get<testing_support::Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->real, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->text, "hi");
    // Compares pointers: the field must hold the scene's own B, not a copy.
    EXPECT_EQ(p->target, r.scene->find("B"));
    // Runs the list directly, without a pointer or a frame, so this test depends on the loader's
    // binding alone. The Probe notes its calls in order, which shows that the bindings run in file
    // order and that each argument was converted to the right type.
    engine::runBindings(r.scene->find("B")->get<engine::ButtonWidget>()->click);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"a", "int:4", "obj:B"}));
}

// Both children stand before their parent in the file, so linking them must wait until P is known,
// and must still attach C1 before C2.
TEST(SceneLoader, ParentsMayComeLaterAndChildrenKeepFileOrder) {
    engine::LoadResult r = engine::SceneLoader::loadText(R"({"objects": [
      {"name": "C1", "parent": "P"}, {"name": "C2", "parent": "P"}, {"name": "P", "active": false}
    ]})", "order.json", probeRegistry());
    ASSERT_NE(r.scene, nullptr);
    auto* p = r.scene->find("P");
    // ASSERT, since child(0) and child(1) below need both children to be there.
    ASSERT_EQ(p->childCount(), 2u);
    EXPECT_EQ(p->child(0)->name(), "C1");
    // C2 does not set "active" itself; it counts as inactive only because P is, so this checks
    // that the state is taken from the parents.
    EXPECT_FALSE(p->child(1)->activeInHierarchy());
}

// Takes the shipped room, which must load without errors, and renames one animation state at a
// time. Each renaming must bring a fault that names the Main_Script field whose AnimationPlayer
// lost the state, so that a renamed clip is caught at load and not when the game tries to play it.
TEST(SceneLoader, TheRoomMustHaveEveryStateTheGamePlays) {
    std::ifstream in(std::string(ESCAPE_TEST_DIR) + "/../assets/scenes/room.json", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string room = ss.str();
    // The untouched room has to pass first, or a fault found further down might come from the file
    // and not from the renaming. A room that could not be read ends here too, since empty text is
    // a fault.
    ASSERT_FALSE(engine::SceneLoader::loadText(room, "room.json", app::registry()).hasErrors());
    struct Played {
        const char* state;
        const char* fault;
    };
    // The state names must match the room file letter for letter, odd spellings and spaces
    // included, because they are searched for as text. Some rows pin the whole message and others
    // only its start.
    const Played kPlayed[] = {
        {"water_Jar_Anim", "field 'Main_Script.JAR_Anim': the AnimationPlayer of 'JAR_Anim' has no state 'water_Jar_Anim'"},
        {"Wtaer-Anim", "field 'Main_Script.Water_Anim': the AnimationPlayer of"},
        {"alukku fadeout", "field 'Main_Script.Alukku_Fade': the AnimationPlayer of"},
        {"Key-Anim", "field 'Main_Script.Key_Anim': the AnimationPlayer of 'Key_Anim' has no state 'Key-Anim', which the game plays"},
        {"GreatEscapeAnim", "field 'Main_Script.Great_Escape_Anim': the AnimationPlayer of"},
    };
    for (const Played& p : kPlayed) {
        // The quotes are part of the search, so only a complete string matches and not a longer
        // name that contains this one.
        const std::string key = std::string("\"") + p.state + "\"";
        std::string renamed = room;
        const auto at = renamed.find(key);
        // Stops a row whose state is no longer in the room. Without this, npos plus the key's size
        // would wrap round to a small offset, and the insertion would damage the start of the file
        // instead.
        ASSERT_NE(at, std::string::npos) << p.state;
        // Inserts just before the closing quote. "Key-Anim" is 10 characters with its quotes, so
        // the text goes in 9 past the match and gives "Key-Anim_renamed". Only the first
        // occurrence changes; faults that other uses of the old name may cause do no harm, as the
        // message is searched for among all of them.
        renamed.insert(at + key.size() - 1, "_renamed");
        engine::LoadResult r = engine::SceneLoader::loadText(renamed, "room.json", app::registry());
        std::string all;
        for (const auto& f : r.faults) all += f.text() + "\n";
        EXPECT_NE(all.find(p.fault), std::string::npos) << p.state << ":\n" << all;
    }
}

// "name" and "pos" occur in A, again in A's comment and again in B. Duplicates are judged within
// one pair of braces, so none of these clash. The empty result also shows that "comment" is a
// known key that may hold an object.
TEST(SceneLoader, EqualKeysInDifferentObjectsAreNoDuplicate) {
    EXPECT_EQ(faultsOf(R"({"objects": [{"name": "A", "pos": [1, 2], "comment": {"name": "x", "pos": 1}},
                                      {"name": "B", "pos": [3, 4]}]})"),
              "");
}

// Depth is checked on the raw text, ahead of the JSON parser, so the check has to know by itself
// which brackets are structure and which stand inside strings. The cases cover arrays, objects,
// brackets in a string, and a string that ends in a backslash.
TEST(SceneLoader, NestingIsBoundedBeforeTheParse) {
    // Far past the limit of 64. The brackets are closed again in equal number, so the text is
    // valid JSON and its depth is the only reason to refuse it.
    const std::size_t kDeep = 120000;
    const std::string arrays = R"({"objects": [{"name": "A", "pos": )" + std::string(kDeep, '[') +
                               std::string(kDeep, ']') + "}]}";
    EXPECT_NE(faultsOf(arrays).find("bad.json: nested deeper than 64 levels (at byte "), std::string::npos);
    std::string objects = R"({"objects": [{"name": "A", "comment": )";
    // The same depth built from objects, each the value of the one before, so that a count of
    // square brackets alone would not pass.
    for (std::size_t i = 0; i < kDeep; ++i) objects += R"({"a": )";
    objects += "1" + std::string(kDeep, '}') + "}]}";
    EXPECT_NE(faultsOf(objects).find("nested deeper than 64 levels"), std::string::npos);
    // Brackets inside texts are not nesting.
    const std::string text = R"({"objects": [{"name": ")" + std::string(200, '[') + R"(\"{"}]})";
    // The name holds 200 opening brackets, then an escaped quote and a brace. Counting any of the
    // 200 would pass the limit, and taking the escaped quote for the end of the string would let
    // the brace after it count as structure.
    EXPECT_EQ(faultsOf(text), "");
    // An escaped backslash before the quote ends the text; the nesting after it counts.
    const std::string after = R"({"objects": [{"name": "x\\", "pos": )" + std::string(70, '[') + std::string(70, ']') + "}]}";
    // The name is an x and one escaped backslash, so the next quote closes it. A scan that took
    // that quote for an escaped one would have inside and outside swapped from there on, and would
    // miss the 70 arrays, which with the three levels around them make 73.
    EXPECT_NE(faultsOf(after).find("nested deeper than 64 levels"), std::string::npos);
}

// Each of the 100000 objects is the child of the one before. Nesting in the file stays shallow,
// since parents are given by name, so the bound on JSON depth does not limit the hierarchy.
// Loading, ordering, activity, positions, asset checks and destruction all have to cope with a
// chain this long without a stack frame for each level.
TEST(SceneLoader, AChainAsDeepAsTheFileLoadsWalksAndChecks) {
    const int kChain = 100000;
    std::string text = R"({"objects": [{"name": "O0", "active": false, "components": {"ImageWidget": {"sprite": "S0"}}})";
    // Each object sits one unit right of its parent, and i % 3 shares three sprite names among
    // them all; the checks below count on both.
    for (int i = 1; i < kChain; ++i)
        text += R"(, {"name": "O)" + std::to_string(i) + R"(", "parent": "O)" + std::to_string(i - 1) +
                R"(", "pos": [1, 0], "components": {"ImageWidget": {"sprite": "S)" + std::to_string(i % 3) + R"("}}})";
    text += "]}";
    engine::LoadResult r = engine::SceneLoader::loadText(text, "chain.json", probeRegistry());
    ASSERT_FALSE(r.hasErrors()) << r.faults.front().text();
    engine::Scene& scene = *r.scene;
    ASSERT_EQ(scene.ordered().size(), static_cast<std::size_t>(kChain));
    engine::SceneObject* last = scene.find("O" + std::to_string(kChain - 1));
    // The order puts parents before their children, so the deepest object comes last.
    EXPECT_EQ(scene.ordered().back(), last);
    // Only O0 is switched off, 99999 levels up; switching it on below must reach the last object
    // without touching any in between.
    EXPECT_FALSE(last->activeInHierarchy());
    scene.find("O0")->setActive(true);
    EXPECT_TRUE(last->activeInHierarchy());
    // The offsets add up along the chain: O0 at 0 and then 99999 steps of 1. Whole numbers of this
    // size are exact in a float, so no rounding builds up.
    EXPECT_FLOAT_EQ(last->position().x, kChain - 1.0f);
    // The list holds each sprite once, however many objects use it.
    EXPECT_EQ(engine::SceneLoader::sprites(scene), (std::vector<std::string>{"S0", "S1", "S2"}));
    std::vector<std::string> faults;
    engine::checkAssets(scene, "/nonexistent", faults);
    // Unlike the sprite list, the asset check reports for each object: a folder that does not
    // exist gives 100000 faults and not three.
    EXPECT_EQ(faults.size(), static_cast<std::size_t>(kChain));
    // Destroying the chain's root takes the whole chain, without recursion.
    scene.destroy(scene.find("O0"));
    // The objects are gone from the order and from the lookup by name as soon as destroy returns,
    // with no frame played in between.
    EXPECT_TRUE(scene.ordered().empty());
    EXPECT_EQ(scene.find("O" + std::to_string(kChain - 1)), nullptr);
}

// /dev/zero opens well and never ends, so reading it to the end would hang the test. It is turned
// away for its type, with a message of its own, apart from that for a path that cannot be opened.
TEST(SceneLoader, FilesAreReadWithinABound) {
    const engine::LoadResult dev = engine::SceneLoader::loadFile("/dev/zero", probeRegistry());
    ASSERT_EQ(dev.faults.size(), 1u);
    EXPECT_EQ(dev.faults[0].text(), "/dev/zero: not a regular file");
    const engine::LoadResult none = engine::SceneLoader::loadFile("/nonexistent/x.json", probeRegistry());
    ASSERT_EQ(none.faults.size(), 1u);
    EXPECT_EQ(none.faults[0].text(), "/nonexistent/x.json: cannot open the file");
}

// The same shape as the table's call that fires itself, with Begin in place of Fire: the loop
// check must look at which operation is bound, not only at an object that points to itself.
TEST(SceneLoader, CallsThatOnlyBeginEachOtherAreNoLoop) {
    // Begin schedules Fire for later: a repeating timer, not a recursion.
    EXPECT_EQ(faultsOf(R"({"objects": [{"name": "Tick", "components": {"DelayedCall": {"run": [
        {"op": "DelayedCall.Begin", "object": "Tick"}]}}}]})"), "");
}

// Names and texts from a scene file can end up on a terminal, where raw control characters would
// act instead of being shown. The test checks the escaping itself, then that both fault texts and
// log lines go through it.
TEST(SceneLoader, FaultsAndLogLinesEscapeControlCharacters) {
    struct Case {
        const char* raw;
        const char* shown;
    };
    // Valid UTF-8 passes unchanged, while bytes that form no whole character are shown one by one,
    // as with the cut \xe2\x82. U+009B is two valid bytes but a control character, so it is shown
    // by its code point. Its literal is split before "31m" because a hex escape takes in all the
    // hex digits that follow, and would swallow the 31.
    const Case kCases[] = {
        {"plain text", "plain text"},
        {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x99\x82"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"two\nlines\r\tend", "two\\nlines\\r\\tend"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b" "31m", "c1 \\u009b31m"},
        {"lone \xff and cut \xe2\x82", "lone \\xff and cut \\xe2\\x82"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(engine::escapeControls(c.raw), c.shown) << c.shown;
        // A text counts as printable exactly when escaping leaves it as it was: true for the first
        // two rows, false for the other five.
        EXPECT_EQ(engine::isPrintable(c.raw), std::string(c.raw) == c.shown) << c.shown;
    }

    const std::string faults = faultsOf("{\"objects\": [{\"name\": \"\\u001b[31mRed\", \"pos\": \"x\"}]}");
    EXPECT_NE(faults.find("object '\\x1b[31mRed', field 'pos'"), std::string::npos) << faults;
    EXPECT_EQ(faults.find('\x1b'), std::string::npos);

    engine::Log log;
    log.setEcho(false);
    // The line is escaped as it is stored, so whoever reads the log back gets the harmless form.
    log.write("label \x1b[31m");
    EXPECT_EQ(log.line(0), "label \\x1b[31m");
}
