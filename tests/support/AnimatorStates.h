#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"

namespace testing_support {

// A state of a test controller: a clip of `length` seconds under `name`, with its tags.
inline engine::AnimatorState State(std::string name, float length, std::vector<std::string> tags = {},
                                   bool loop = false) {
    engine::AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.tags = std::move(tags);
    return s;
}

}  // namespace testing_support
