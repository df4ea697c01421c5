#pragma once

#include <string>
#include <string_view>

#include "platform/core/Engine.h"

// Puts an Urdu caption on its text, shaped for a renderer that knows only left-to-right text: each letter in its
// joined form (isolated, initial, medial or final, as its neighbours join), lam-alef as one ligature, and the
// letters in reverse order with every diacritic kept after its letter.
class RTILFixer : public engine::Component {
public:
    static constexpr std::string_view kCaption = "جاری رکھیں";  // "continue"

    // Arabic-script text in UTF-8, shaped as above; other characters keep their form and take part in the
    // reversal. Bytes that are not UTF-8 are dropped.
    static std::string Shape(std::string_view utf8);

    void Start() override;
};
