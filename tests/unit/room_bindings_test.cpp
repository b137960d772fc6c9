// Main_Script's schema as the scene sees it, and a room with nothing bound.
#include <gtest/gtest.h>

#include <set>

#include "room_test_support.h"

using room_testing::Room;

TEST(RoomBindings, EveryFieldIsBindableButTheThreePrivateOnes) {
    const engine::Schema& s = Main_Script::schemaTable();
    EXPECT_EQ(s.fields.size(), 209u);
    std::set<std::string> names, readonly;
    for (const auto& f : s.fields) {
        names.insert(f.name);
        if (!f.bindable) readonly.insert(f.name);
    }
    EXPECT_EQ(names.size(), s.fields.size()) << "field names are unique";
    EXPECT_EQ(readonly, (std::set<std::string>{"finished", "dummyTimer", "dummyIntTimer"}));
    EXPECT_EQ(s.deferred, (std::vector<std::string>{"fadeIN", "fadeout", "add_Sprite", "Credits_Window_"}));
    EXPECT_TRUE(app::registry().selfCheck().empty());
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
