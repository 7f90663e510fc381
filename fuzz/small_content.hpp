// The smallest sound content around one template of the fuzzer's making: a manifest naming it,
// a boot scene of a camera, a one-picture atlas and a one-clip sound index.
#pragma once

#include "engine/content/content_source.hpp"
#include "tests/support/png_bytes.hpp"

#include <string>

inline eng::MemorySource smallContent(const std::string& templateFile) {
    eng::MemorySource s;
    s.files = {
        {"game.json", R"({"boot": "scenes/boot.json", "templates": [")" + templateFile + "\"]}"},
        {"scenes/boot.json", R"({"name": "Boot", "children": [{"name": "Main Camera",
            "components": [{"type": "Camera", "isMain": true}]}]})"},
        {"pictures/atlas.json", R"({"image": "atlas.png", "pictures": {
            "handbag": {"x": 0, "y": 0, "w": 109, "h": 109}}})"},
        {"pictures/atlas.png", pngHeaderBytes(256, 256)},
        {"sounds/sounds.json", R"({"click": "click.wav"})"},
        {"sounds/click.wav", "wav"},
    };
    return s;
}
