// The registry of component kinds: the engine's own and the game's. A scene file may name
// only the kinds registered here.
#include "app/kinds.h"

#include "puzzles/ButterflyScript.h"
#include "puzzles/Dot_Button_ID.h"
#include "puzzles/FlowerScript.h"
#include "puzzles/swap_puzzle.h"
#include "room/Main_Script.h"
#include "room/hints.h"
#include "room/notice_frame.h"
#include "room/player_name.h"
#include "room/tap_to_use.h"
#include "room/wall_mirror.h"

#include "ads/Bannar_Ad.h"
#include "ads/Reward_Ad.h"
#include "ads/interstialAD.h"
#include "shell/Logo_Scene.h"
#include "shell/Quit.h"
#include "shell/UI_script.h"
#include "shell/play_again_offer.h"
#include "shell/sceneloader.h"
#include "shell/session_saver.h"
#include "shell/text_mirror.h"

namespace app {

namespace {

engine::Registry build() {
    engine::Registry r;
    engine::Registry::addEngineKinds(r);
    // The game's kinds, one line each.
    r.add<Main_Script>();
    SwapPuzzleManager::addKinds(r);  // ButterFlyPuzzleManager, Roman_Puzzle_Manager
    r.add<ButterflyScript>();
    r.add<FlowerScript>();
    r.add<Dot_Button_ID>();
    r.add<Logo_Scene>();
    r.add<sceneloader>();
    r.add<UI_script>();
    r.add<Quit>();
    r.add<TextMirror>();
    r.add<PlayAgainOffer>();
    r.add<SessionSaver>();
    r.add<TapToUse>();
    r.add<NoticeFrame>();
    r.add<WallMirror>();
    r.add<PlayerName>();
    r.add<Hints>();
    r.add<Bannar_Ad>();
    r.add<interstialAD>();
    r.add<Reward_Ad>();
    return r;
}

}  // namespace

const engine::Registry& registry() {
    static const engine::Registry r = build();
    return r;
}

}  // namespace app
