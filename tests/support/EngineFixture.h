#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace testing_support {

// One engine per test, stepped at 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

    void Frames(int n) { engine->RunFrames(n); }
    // Runs frames until scaled time has reached t (at time scale 1).
    void RunUntilTime(double t) {
        while (engine->clocks().time + 1e-9 < t) engine->Step();
    }
    void RunUntilRealtime(double t) {
        while (engine->clocks().realtime + 1e-9 < t) engine->Step();
    }
    engine::GameObject& Object(const std::string& name, engine::Transform* parent = nullptr) {
        return engine->CreateGameObject(name, parent);
    }
};

}  // namespace testing_support
