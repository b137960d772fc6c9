// A small scene of the Probe's for pointer and script tests.
#pragma once

namespace testing_support {

// A button under a raycast-blocking panel's corner, a draggable tile and a non-interactable
// button. Draw order is file order: later objects are on top.
inline constexpr const char* kPointerScene = R"({
  "objects": [
    {"name": "Canvas", "pos": [960, 540], "size": [1920, 1080],
     "components": {"Probe": {"target": "Tile", "text": "hello"}}},
    {"name": "Button", "pos": [200, 200], "size": [100, 100],
     "components": {"ButtonWidget": {"click": ["Probe.a", "Probe.log"]}}},
    {"name": "Panel", "pos": [300, 300], "size": [120, 120],
     "components": {"ImageWidget": {"raycast": true}}},
    {"name": "Tile", "pos": [600, 600], "size": [100, 100],
     "components": {"ImageWidget": {"sprite": "Tile"},
                    "EventTrigger": {"tap": ["Probe.b"], "drag": ["Probe.c"], "drop": [{"op": "Probe.withInt", "arg": 9}]}}},
    {"name": "Off", "pos": [800, 200], "size": [100, 100],
     "components": {"ButtonWidget": {"interactable": false, "click": ["Probe.a"]}}},
    {"name": "Gone", "active": false, "pos": [1000, 200], "size": [100, 100],
     "components": {"ButtonWidget": {"click": ["Probe.a"]}}}
  ]
})";

}  // namespace testing_support
