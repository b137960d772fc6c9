// Main_Script's schema as the scene sees it, and a room with nothing bound.
#include <gtest/gtest.h>

#include <set>

#include "room_test_support.h"

using room_testing::Room;

// The fixture binds every object field to an object of the field's own name: each lands in
// its own member, whatever the schema's rows are built from.
TEST(RoomBindings, EveryFieldTheSceneBindsLoadsIntoItsOwnMember) {
    Room r;
    std::set<std::string> names;
    int objects = 0;
    for (const auto& f : r.ms->schema().fields) {
        EXPECT_TRUE(names.insert(f.name).second) << "field names are unique: " << f.name;
        const engine::FieldValue v = f.get(*r.ms);
        if (!f.handle || !std::holds_alternative<engine::SceneObject*>(v)) continue;
        const engine::SceneObject* o = std::get<engine::SceneObject*>(v);
        ASSERT_TRUE(o) << f.name;
        EXPECT_EQ(o->name(), f.name);
        ++objects;
    }
    EXPECT_GT(objects, 0);
    EXPECT_TRUE(app::registry().selfCheck().empty());
}

// Every call the room makes later is one its schema declares: the engine refuses any other,
// and the steps that schedule (pickups, the notice, the strip, the credits) all run here.
TEST(RoomBindings, EveryCallTheRoomMakesLaterIsDeclared) {
    Room r;
    for (const auto& op : r.ms->schema().ops) r.op(op.name);
    r.run(12.0);
    for (const auto& line : r.log.lines()) EXPECT_EQ(line.find("call made later"), std::string::npos) << line;
    EXPECT_TRUE(r.finished());
}

TEST(RoomBindings, TheRoomFixtureBindsEveryFieldWithoutAFault) {
    const auto r = engine::SceneLoader::loadText(room_testing::fixtureText("room_main.json"), "room_main.json",
                                                 app::registry());
    for (const auto& f : r.faults) ADD_FAILURE() << f.text();
    EXPECT_TRUE(r.scene);
}

TEST(RoomBindings, ThePrivateStateCannotBeSetFromAScene) {
    const auto r = engine::SceneLoader::loadText(
        R"({"objects": [{"name": "Room", "components": {"Main_Script": {"finished": true}}}]})", "t.json",
        app::registry());
    EXPECT_TRUE(r.hasErrors());
}

// Every handle empty: every operation and hours of frames run and change nothing they cannot.
TEST(RoomBindings, AnUnboundRoomRunsEveryOperationWithoutACrash) {
    Room r(R"({"objects": [{"name": "Room", "components": {"Main_Script": {}}}]})");
    r.ms->Left_Click = 3;
    r.ms->Right_Click = 3;
    r.ms->Left_Right_Clue_Viewed = true;
    r.frames(1);
    EXPECT_EQ(r.ms->Left_Click, 5);  // the lock opened, with nothing to show it on
    for (const auto& op : r.ms->schema().ops) r.op(op.name);
    r.ms->Diamond_Count = 2;
    r.ms->Slots = {nullptr, nullptr};
    for (const auto& op : r.ms->schema().ops) r.op(op.name);
    r.frames(40, 0.25f);
    EXPECT_TRUE(r.finished());  // Great_Escape_Function ran among the operations
}

TEST(RoomBindings, AnUnboundRoomKeepsItsClockAndCadence) {
    Room r(R"({"objects": [{"name": "Room", "components": {"Main_Script": {}}}]})");
    r.run(301.0, 0.25f);
    EXPECT_EQ(r.dummyIntTimer(), 301);
}
