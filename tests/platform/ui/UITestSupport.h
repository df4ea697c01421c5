/*
 * Builds small canvas hierarchies for UI tests and taps them. Canvas makes the root; the other
 * builders hang a child below the object passed as parent, so a test works from the root down.
 * MakeButton puts a picture and a button on one object and counts its clicks, and TapOn then sends
 * a tap at an object and returns its outcome.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Tap.h"
#include "support/EngineFixture.h"

namespace ui_testing {

// A 2400 x 1080 screen (the device's default) with helpers that build canvases, pictures and buttons.
struct UITest : testing_support::EngineTest {
    using EngineTest::engine;
    using EngineTest::Frames;
    using EngineTest::Object;

    engine::GameObject& Canvas(const std::string& name, int order = 0) {
        auto& o = Object(name);
        o.AddComponent<engine::Canvas>()->sortingOrder = order;
        return o;
    }

    engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 at = {},
                              engine::Vector2 size = {400, 200}) {
        auto& o = Object(name, &parent.transform());
        auto* rt = o.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return o;
    }

    engine::Image* Picture(const std::string& name, engine::GameObject& parent, engine::Vector2 at = {},
                           engine::Vector2 size = {400, 200}) {
        return Panel(name, parent, at, size).AddComponent<engine::Image>();
    }

    engine::GameObject& FullScreen(const std::string& name, engine::GameObject& parent) {
        auto& o = Object(name, &parent.transform());
        o.AddComponent<engine::RectTransform>()->StretchToParent();
        o.AddComponent<engine::Image>();
        return o;
    }

    struct Clickable {
        engine::GameObject* object;
        engine::Button* button;
        std::shared_ptr<int> clicks;
    };
    // The listener keeps its own share of the counter, so the count stays readable after the
    // button is destroyed, and the listener stays valid after the returned struct is gone.
    Clickable MakeButton(const std::string& name, engine::GameObject& parent, engine::Vector2 at = {},
                         engine::Vector2 size = {400, 200}) {
        auto* image = Picture(name, parent, at, size);
        auto* button = image->gameObject().AddComponent<engine::Button>();
        auto clicks = std::make_shared<int>(0);
        button->onClick.Add([clicks] { ++*clicks; });
        return {&image->gameObject(), button, clicks};
    }

    // The tap is only queued at first, so a frame is run before returning; a caller reads the
    // outcome after the engine has had that frame to process it.
    std::shared_ptr<engine::TapOutcome> TapOn(engine::GameObject& target) {
        auto outcome = engine::QueueTapOn(target);
        Frames(1);
        return outcome;
    }
};

}  // namespace ui_testing
