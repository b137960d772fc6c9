// The room controller: the whole state of one play of the room and its bindings to the scene.
// Fields keep the data model's order; the operations are defined one concern per source unit
// (state_bindings, inventory, frame_loop, drag_drop, clue_views, pickups, navigation, escape
// here in room/, the puzzle checks and the eye step in puzzles/).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/toast.h"
#include "platform/types.h"
#include "platform/widgets.h"
#include "room/play_time.h"

class Reward_Ad;
class interstialAD;

class Main_Script : public engine::Component {
    ENGINE_COMPONENT(Main_Script)
public:
    // Advert components and counters
    Reward_Ad* Rwd_Ad = nullptr;
    interstialAD* Inter_Ad = nullptr;
    int Diamond_Count = 0;
    int Left_Click = 0;
    int Right_Click = 0;

    // Inventory strip
    // The strip's slot images in strip order, their frames (home parents) and anchors, and
    // the count labels of the first kUsableSlots: slot image k is slot[k - 1], bound from
    // the scene's slot_k (Sl__k_Count, slot_k_parent, Slot_k_Child).
    static constexpr std::size_t kSlots = 8;
    static constexpr std::size_t kUsableSlots = 6;  // 7 and 8 are neither dragged nor counted
    std::array<engine::TextLabel*, kUsableSlots> Sl__Count{};
    std::vector<engine::ImageWidget*> Slots;
    std::array<engine::SceneObject*, kSlots> slot_parent{};
    std::array<engine::SceneObject*, kSlots> Slot_Child{};
    engine::SceneObject* Ideal_Parent = nullptr;
    engine::SceneObject* Scroll_Bar = nullptr;  // carries the strip's Scrollbar
    std::array<engine::ImageWidget*, kSlots> slot{};

    // Item icons and eye images
    engine::ImageWidget* Pink_Diamond_Icon = nullptr;
    engine::ImageWidget* Water_Bowl_Icon = nullptr;
    engine::ImageWidget* Height_Scroll_Icon = nullptr;
    engine::ImageWidget* Sword_1_Icon = nullptr;
    engine::ImageWidget* Sword_2_Icon = nullptr;
    engine::ImageWidget* Sword_3_Icon = nullptr;
    engine::ImageWidget* Dot_Scroll_Clue_Icon = nullptr;
    engine::ImageWidget* Left_Right_Clue_Icon = nullptr;
    engine::ImageWidget* Portion_Icon = nullptr;
    engine::ImageWidget* Left_Eye = nullptr;
    engine::ImageWidget* Right_Eye = nullptr;
    engine::ImageWidget* Key_Icon = nullptr;

    // Drop placeholders
    engine::SceneObject* Alukku_Board_Ph = nullptr;
    engine::SceneObject* Diamond_Ph_1 = nullptr;
    engine::SceneObject* Diamond_Ph_2 = nullptr;
    engine::SceneObject* Sword_Ph = nullptr;
    engine::SceneObject* Portion_Ph = nullptr;
    engine::SceneObject* Door_Ph = nullptr;

    // Backgrounds, windows and fires
    engine::SceneObject* BG_1 = nullptr;
    engine::SceneObject* BG_2 = nullptr;
    engine::SceneObject* BG_3 = nullptr;
    engine::SceneObject* BG_4 = nullptr;
    engine::SceneObject* Zoom_Window_Image = nullptr;
    engine::SceneObject* InstructiON = nullptr;
    engine::SceneObject* Credits_Window = nullptr;
    engine::SceneObject* Bg_1_Fire_1 = nullptr;
    engine::SceneObject* Bg_1_Fire_2 = nullptr;
    engine::SceneObject* Bg_2_Fire_1 = nullptr;
    engine::SceneObject* Bg_2_Fire_2 = nullptr;
    engine::SceneObject* Bg_3_Fire_1 = nullptr;
    engine::SceneObject* Bg_3_Fire_2 = nullptr;

    // Room items
    engine::SceneObject* PinK_Diamond_1 = nullptr;
    engine::SceneObject* Water_Bowl = nullptr;
    engine::SceneObject* Height_Puzzle_Scroll = nullptr;
    engine::SceneObject* Pink_Diamond_2 = nullptr;
    engine::SceneObject* Sword_Piece_1 = nullptr;
    engine::SceneObject* Sword_Piece_2 = nullptr;
    engine::SceneObject* Sword_Piece_3 = nullptr;
    engine::SceneObject* Dot_Scroll = nullptr;
    engine::SceneObject* Left_Right_Scroll = nullptr;
    engine::SceneObject* Portion = nullptr;
    engine::SceneObject* key = nullptr;

    // Zoom views, chests, barrel, stencil and door
    engine::SceneObject* Wood_Board_Clue = nullptr;
    engine::SceneObject* Puzzle_Swap_Clue_Group = nullptr;
    engine::SceneObject* Bg_4_Chest_Close = nullptr;
    engine::SceneObject* Bg_4_Chest_Open = nullptr;
    engine::SceneObject* Alukku_Board_Zoom = nullptr;
    engine::SceneObject* Roman_Chest_Close = nullptr;
    engine::SceneObject* Roman_Chest_Open = nullptr;
    engine::SceneObject* Roman_Chest_Puzzle_Group = nullptr;
    engine::SceneObject* Height_Scroll_Zoom_View = nullptr;
    engine::SceneObject* Diamonmd_Stenzil_View = nullptr;
    engine::SceneObject* Diamond_1_Active = nullptr;
    engine::SceneObject* Diamond_2_Active = nullptr;
    engine::SceneObject* Barrel_Close = nullptr;
    engine::SceneObject* Barrel_Open = nullptr;
    engine::SceneObject* Sword_Pice_1_Active = nullptr;
    engine::SceneObject* Sword_Pice_2_Active = nullptr;
    engine::SceneObject* Sword_Pice_3_Active = nullptr;
    engine::SceneObject* Sword_Stenzil_Group = nullptr;
    engine::SceneObject* Trunk_Lid = nullptr;
    engine::SceneObject* Dot_Clue_Zoom = nullptr;
    engine::SceneObject* Dot_Chest_Close = nullptr;
    engine::SceneObject* Dot_Chest_Open = nullptr;
    engine::SceneObject* Dot_Puzzle_Group = nullptr;
    engine::SceneObject* Left_Right_Clue_Zoom = nullptr;
    engine::SceneObject* Height_Puzzle_Group = nullptr;
    engine::SceneObject* Portion_Chest_Open = nullptr;
    engine::SceneObject* PortioN_Chest_Close = nullptr;
    engine::SceneObject* Door_Close = nullptr;
    engine::SceneObject* Door_Open = nullptr;

    // Sliders
    std::array<engine::SliderWidget*, 5> Height{};  // Height_1 ... Height_5

    // Progress flags
    bool Zoom_Window_Call = false;
    bool Alukku_Clue_Reveal = false;
    bool Diamond_1_Placed = false;
    bool Diamond_2_Placed = false;
    bool Sword_1_Placed = false;
    bool Sword_2_Placed = false;
    bool Sword_3_Placed = false;
    bool Wood_Symbol_Clue_Viewed = false;
    bool Dot_Clue_Viewed = false;
    bool Height_CLue_Viewed = false;
    bool Left_Right_Clue_Viewed = false;

    // Buttons
    engine::ButtonWidget* Trunk_Button = nullptr;
    std::array<engine::ButtonWidget*, 27> Dot{};  // Dot_1 ... Dot_27
    engine::ButtonWidget* Left_Green_Button = nullptr;
    engine::ButtonWidget* Right_Green_Button = nullptr;
    engine::ButtonWidget* Level_3_Back_Button = nullptr;

    // Effects and animation players
    engine::ParticleEffect* chakra_Particle = nullptr;
    engine::AnimationPlayer* JAR_Anim = nullptr;
    engine::AnimationPlayer* Alukku_Fade = nullptr;
    engine::AnimationPlayer* Water_Anim = nullptr;
    engine::AnimationPlayer* Key_Anim = nullptr;
    engine::AnimationPlayer* Great_Escape_Anim = nullptr;
    // The states the room's code plays on those players; the schema declares them, so a scene
    // whose player lacks one fails its check instead of doing nothing when the moment comes.
    static constexpr const char* kJarState = "water_Jar_Anim";
    static constexpr const char* kWaterState = "Wtaer-Anim";
    static constexpr const char* kAlukkuFadeState = "alukku fadeout";
    static constexpr const char* kKeyState = "Key-Anim";
    static constexpr const char* kGreatEscapeState = "GreatEscapeAnim";

    // Notification and interaction objects
    engine::SceneObject* Intract_Slot = nullptr;
    engine::SceneObject* Intract_Item = nullptr;
    engine::SceneObject* Intract_Text = nullptr;
    engine::SceneObject* Notification_ = nullptr;
    engine::SceneObject* Notification_Alpha = nullptr;

    // Clock, end of play and notification widgets
    engine::TextLabel* Time_Text = nullptr;
    engine::TextLabel* Your_Best_Time = nullptr;
    float Start_Time = 0.0f;
    engine::ButtonWidget* CloseBut = nullptr;
    engine::ButtonWidget* Instruction_But = nullptr;
    engine::ImageWidget* notif = nullptr;
    engine::ImageWidget* Slots___ = nullptr;
    engine::ImageWidget* Items = nullptr;
    engine::TextLabel* STATUS = nullptr;
    engine::TextLabel* Final_time_text = nullptr;
    engine::SceneObject* Time_Notification_Panel = nullptr;
    engine::SceneObject* Instruction_Panel = nullptr;
    engine::SceneObject* Instruction_Close_Button = nullptr;
    engine::SceneObject* Warning_Page = nullptr;

    // Cursor
    std::string mouse_texture;  // the cursor sprite's name
    int cursor_Mode = 0;        // 0 automatic, 1 drawn by the game
    engine::Vec2 hotSpot;

    // Sound sources
    engine::SoundSource* Bgm = nullptr;
    engine::SoundSource* Click_1 = nullptr;
    engine::SoundSource* Click_2 = nullptr;
    engine::SoundSource* Wrong__Audio = nullptr;
    engine::SoundSource* Pickup_Audio = nullptr;
    engine::SoundSource* Drag_Audio = nullptr;
    engine::SoundSource* Victory_Audio = nullptr;
    engine::SoundSource* Barrel_Hang_Audio = nullptr;
    engine::SoundSource* Drop_Audio = nullptr;
    engine::SoundSource* Key_Audio = nullptr;
    engine::SoundSource* Dungion_Open = nullptr;
    engine::SoundSource* Door_Open_Audio = nullptr;
    engine::SoundSource* Telescope_Audio = nullptr;
    engine::SoundSource* Magic_Audio = nullptr;
    engine::SoundSource* Metal_Clash = nullptr;
    engine::SoundSource* Flag_Audio = nullptr;
    engine::SoundSource* Wheel_Audio = nullptr;
    engine::SoundSource* Magic_Items_Audio = nullptr;
    engine::SoundSource* Eagle_Audio = nullptr;

    // Frame-loop effects
    bool adPlayed = false;
    engine::SceneObject* Pickup_Glow = nullptr;  // spawn template
    engine::Camera* MainCamera = nullptr;
    // Says for a moment that a lock set right waits for its clue: a toast of its own, drawn
    // over everything, so the notice's fields stay the pickups' and the door's.
    engine::Toast* Clue_Toast = nullptr;
    static constexpr const char* kClueFirstText = "Read its clue first";

    // Engine hooks: the scene-start steps, the frame loop and the fixed-step strip refresh.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Inventory strip
    void add_Sprite();
    void remove_Sprite();
    void Null_Check();
    void Clear_Count();
    void pickup(engine::ImageWidget* item);

    // Item drag and drop: the scene's dragslot_k and drop_slot_k, k from 1 to kUsableSlots,
    // run these with slot image k's index.
    void dragslot(std::size_t index);
    void drop_slot(std::size_t index);

    // Slot clue viewing: StaticView_Slot_k, k from 1 to kSlots.
    void StaticView_Slot(std::size_t index);

    // Item pickups, notifications and sounds. The frame loop asks for "fadeIN" kNoticeHold
    // seconds after every frame; each call that falls due fades the notice on towards 0.
    static constexpr float kNoticeHold = 3.0f;
    // Shows the notice with `text` at once; "fadeout" brings it to full a tenth of a second on.
    void raiseNotice(std::string_view text);
    void fadeIN();
    void fadeout();
    void Magic_ItemAudio();
    void Pickup_Sound();
    void Click_Sound();
    void Click_2_Sound();
    void Drag_Sound();
    void Pickup_Fx();
    void Pickup_Pink_Diamond_1();
    void Pickup_Water_Bowl();
    void Pickup_Pink_Diamond_2();
    void Pickup_Height_Scroll();
    void Pickup_Sword_Piece_1();
    void Pickup_Sword_Piece_2();
    void Pickup_Sword_Piece_3();
    void Pickup_Dot_Scroll();
    void Pickup_Left_Right_Scroll();
    void Pickup_Portion();
    void Pickup_Key();
    void Door_Close_Msg();

    // Navigation, zoom views, cursor and warning page. The three pointer operations are bound
    // to an EventTrigger's over, exit and down on this component's own object.
    void OnPointerOver();
    void OnPointerExit();
    void OnPointerDown();
    void Fire_Active();
    void Fire_Inactive();
    void Warning_Page_Close();
    void Warning_Page_Open();
    void Wood_Board_Clue_View();
    void Puzzle_Swap_Clue_View();
    void bg_4_Chest_Open();
    void Alukku_Board_View();
    void Roman_Chest_View();
    void Diamond_2_Glow();
    void Barrel_Close_View();
    void Sword_Stenzil_Group_View();
    void Dot_Group_View_();
    void Height_Puzzle_View();
    void Goto_1st_BG();
    void Goto_2nd_BG();
    void Goto_3rd_BG();
    void Goto_4th_BG();
    void Zoom_Window();
    void Zoom_Window_Exit();

    // Escape ending
    void Great_Escape_Function();
    void Credits_Window_();

    // Puzzles (defined in puzzles/)
    void Dot_Check();
    void Height_Puzzle_Check();
    void Left_Button();
    void Right_Button();
    void Sword_Stenzil_Puzzle_Check();
    void Barrel_Open_Check();

    // The key has opened the door: the run is over.
    bool escaped() const { return finished; }

private:
    // Private state (the schema gives scripts and tests "finished", "dummyTimer" and
    // "dummyIntTimer" to read, in their places in the data model, after Start_Time and
    // Eagle_Audio).
    bool finished = false;
    float dummyTimer = 0.0f;  // the reading of _play_time
    int dummyIntTimer = 0;
    room::PlayTime _play_time;

    // The frame loop's steps, in the order Update runs them.
    void clockText();
    void eyeStep();  // puzzles/eye_lock.cpp
    void countLabels();
    void interstitialCadence();
};
