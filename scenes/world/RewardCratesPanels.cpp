// The crate slots along the foot of the menu, the information panel with its contents preview, the crate stage,
// the full-screen fade and the opened-crate panel with its three cards.
#include "platform/audio/Audio.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"
#include "scenes/world/RewardPanelParts.h"
#include "world/MainMenuGrant.h"
#include "world/RewardCratesManager.h"

using engine::Color;

namespace reward_panels {

namespace {

// The position in this list is the crate kind's index. Sprites and stage crates are filled in this
// order, so reordering it would show the wrong pictures for a kind.
constexpr const char* kKinds[] = {"CommonRewardCrate", "SpecialRewardCrate", "PremiumRewardCrate"};

// Joins each kind's name with the suffix: KindSprites<3>("Locked") begins with
// "CommonRewardCrateLocked". N may be at most 3, the length of kKinds, since a larger one would
// read past its end.
template <std::size_t N>
std::array<engine::SpriteRef, N> KindSprites(std::string_view suffix) {
    std::array<engine::SpriteRef, N> sprites;
    for (std::size_t k = 0; k < N; ++k) sprites[k] = engine::MakeSprite(engine::Str(kKinds[k], suffix));
    return sprites;
}
// The same three sprites as a vector, for the closed and opened pictures, whose fields take a list
// and not a fixed array.
std::vector<engine::SpriteRef> KindSpriteList(std::string_view suffix) {
    const auto sprites = KindSprites<3>(suffix);
    return {sprites.begin(), sprites.end()};
}

// Puts the slots on the menu's own canvas, so the panels canvas lies above them. The index i links
// everything: the object names end in it and each array of the manager holds that slot's part at
// it. Nothing is hidden here, so the look of a slot depends on the manager switching its parts.
void Slots(RewardCratesManager& crates, engine::Transform& menu) {
    for (int i = 0; i < RewardCratesManager::kSlots; ++i) {
        const auto s = std::size_t(i);
        // Slots are 300 apart and 260 wide, which leaves gaps of 40: the first is at x = -300, the
        // second at 0, the third at 300.
        auto* slot = ui_build::AddButton(engine::Str("RewardCrateSlot", i), menu, {-300.f + 300.f * float(i), -420},
                                         {260, 200}, "");
        engine::Transform& at = slot->transform();
        crates.AllRewardCrates[s] = slot;
        // The locked and unlocked pictures share one place and size, so showing both at once would
        // put the unlocked one over the other.
        crates.CrateLockedImages[s] = &Picture(engine::Str("CrateLockedImage", i), at, {0, 10}, {150, 120})->gameObject();
        crates.CrateUnlockedImages[s] =
            &Picture(engine::Str("CrateUnlockedImage", i), at, {0, 10}, {150, 120})->gameObject();
        auto& upperPanel = ui_build::RectObject(engine::Str("RewardCrateUpperTextPanel", i), at, {0, 80}, {240, 40});
        ui_build::AddImage(upperPanel, Color(0, 0, 0, 0.5f), false);
        crates.UpperTextsPanel[s] = upperPanel;
        // This text is a child of its dark strip and vanishes with it, while the lower text hangs
        // from the slot itself.
        crates.UpperTexts[s] = Label(engine::Str("RewardCrateUpperText", i), upperPanel.transform(), {0, 0}, {240, 40}, "", 24);
        crates.LowerTexts[s] = Label(engine::Str("RewardCrateLowerText", i), at, {0, -75}, {240, 40}, "", 26);
        crates.NotificationIcons[s] =
            &Picture(engine::Str("RewardCrateNotificationIcon", i), at, {110, 80}, {36, 36}, Color::Red())->gameObject();
        // Added last and as large as the slot, the glow lies over all the other parts. It is
        // mostly transparent, and as a Picture it doesn't take the slot's taps.
        crates.VFXS[s] = &Picture(engine::Str("RewardCrateVFX", i), at, {0, 0}, {260, 200}, Color(1, 0.9f, 0.5f, 0.3f))
                              ->gameObject();
    }
}

// The headings, quantities and times start as empty texts, since they depend on the crate being
// looked at. The panel itself starts inactive.
void InfoPanel(RewardCratesManager& crates, engine::Transform& panels) {
    auto& panel = ui_build::RectObject("RewardCrateInfoPanel", panels, {0, 20}, {1200, 760});
    ui_build::AddImage(panel, kPanelColour);
    engine::Transform& at = panel.transform();
    crates.RewardCrateInfoPanel = panel;
    crates.CrateHeadingText = Label("CrateHeadingText", at, {0, 320}, {800, 70}, "", 44);
    crates.RewardCrateClosedImage = Picture("RewardCrateClosedImage", at, {-360, 80}, {300, 300});
    crates.RewardCrateInfoPanelCloseButton =
        ui_build::AddButton("RewardCrateInfoPanelCloseButton", at, {540, 320}, {100, 100}, "X");
    crates.CardsToGiveQuantity = Label("CardsToGiveQuantity", at, {120, 220}, {200, 50}, "", 36);
    for (int i = 0; i < RewardCratesManager::kMaxItems; ++i) {
        const auto s = std::size_t(i);
        // The previews start at x = -20 and step by 200, so they run to the right of the closed
        // crate's picture at -360: -20, then 180, and so on.
        auto& item = ui_build::RectObject(engine::Str("RewardsItem", i), at, {-20.f + 200.f * float(i), 80}, {180, 180});
        ui_build::AddImage(item, Color(1, 1, 1, 0.1f), false);
        crates.RewardsItems[s] = item;
        crates.RewardItemsImages[s] = Picture(engine::Str("RewardItemImage", i), item.transform(), {0, 15}, {120, 120});
        crates.RewardItemsQuantityText[s] =
            Label(engine::Str("RewardItemQuantityText", i), item.transform(), {0, -70}, {160, 40}, "", 28);
    }
    crates.RewardCrateInfoPanelRemainingTimeText =
        Label("RewardCrateInfoPanelRemainingTimeText", at, {0, -120}, {900, 60}, "", 32);
    auto* unlock = NamedButton("UnlockCrateButton", at, {-260, -270}, {460, 130}, "", "UnlockCrateButtonText");
    crates.UnlockCrateButton = unlock;
    // Child 0 is the label that NamedButton has just renamed. The ad picture is added afterwards
    // and becomes a later child, so it doesn't disturb this lookup.
    crates.UnlockCrateButtonText = unlock->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    crates.AdImage = &Picture("UnlockCrateAdImage", unlock->transform(), {190, 40}, {60, 60}, Color(1, 0.8f, 0, 1))
                          ->gameObject();
    crates.OpenCrateWithDCButton =
        ui_build::AddButton("OpenCrateWithDCButton", at, {260, -270}, {460, 130}, "OPEN FOR 1 DIVINE CHING");
    panel.SetActive(false);
}

// The stage the menu gives way to while a crate opens, and the fade that covers the way back.
void Stage(RewardCratesManager& crates, engine::Transform& panels) {
    auto& stage = ui_build::FullScreenObject("CrateSetup", panels);
    ui_build::AddImage(stage, Color(0.02f, 0.02f, 0.04f, 1));
    for (std::size_t k = 0; k < 3; ++k) {
        // The three crates lie on the same spot, one for each kind, so just one should be visible
        // at a time. The object is called "SetupCommonRewardCrate" but its sprite
        // "CommonRewardCrateSetup": the word order differs on purpose of lookup and must be kept.
        auto& crate = ui_build::RectObject(engine::Str("Setup", kKinds[k]), stage.transform(), {0, 0}, {500, 400});
        ui_build::AddImage(crate, Color::White(), false)->sprite = engine::MakeSprite(engine::Str(kKinds[k], "Setup"));
        hud_parts::AddOneShotAnimator(crate, engine::Str("Setup", kKinds[k]), {"CrateOpenAnim"});
        crates.AllSetupCrates[k] = crate;
    }
    crates.CrateSetup = stage;

    auto& fade = ui_build::FullScreenObject("FadeInFadeOutImage", panels);
    // Starts fully transparent; raising the alpha darkens the screen. As the later sibling it also
    // covers the stage.
    crates.FadeInFadeOutImage = ui_build::AddImage(fade, Color(0, 0, 0, 0));
    auto* sound = fade.AddComponent<engine::AudioSource>();
    sound->clip = engine::MakeAudioClip("CrateFadeSFX", 1.2);
    // Otherwise the fade sound could play as soon as the menu loads. The source is not stored in a
    // field of the manager; it is reached through the fade's object.
    sound->playOnAwake = false;
}

void OpenedPanel(RewardCratesManager& crates, engine::Transform& panels) {
    auto& panel = ui_build::FullScreenObject("RewardCrateOpenedPanel", panels);
    ui_build::AddImage(panel, kPanelColour);
    // The group lets the whole panel, cards included, be faded through one alpha value.
    panel.AddComponent<engine::CanvasGroup>();
    crates.RewardCrateOpenedPanel = panel;
    crates.RewardCrateOpenedImage = Picture("RewardCrateOpenedImage", panel.transform(), {0, 380}, {260, 200});
    for (int k = 0; k < RewardCratesManager::kMaxItems; ++k) {
        const auto c = std::size_t(k);
        // Cards are 480 apart and 380 wide, so 100 stays free between them: the first is at x =
        // -480, the second at 0.
        auto* card = ui_build::AddButton(engine::Str("CrateCard", k), panel.transform(), {-480.f + 480.f * float(k), -40},
                                         {380, 520}, "");
        // data() drops the view's length, so kFlipAnimation has to refer to null-terminated text,
        // as a string literal is.
        hud_parts::AddOneShotAnimator(card->gameObject(), engine::Str("CrateCard", k),
                                      {RewardCratesManager::kFlipAnimation.data()});
        engine::Transform& at = card->transform();
        crates.Cards[c] = card;
        // The heading, picture and quantity hang from the face, so switching the face on or off
        // reveals or hides all three together.
        auto& face = ui_build::RectObject(engine::Str("CardFacePanel", k), at, {0, 40}, {360, 420});
        ui_build::AddImage(face, Color(0.95f, 0.9f, 0.8f, 1), false);
        crates.OpenedCardPanels[c] = face;
        crates.CardsItemHeading[c] = Label(engine::Str("CardItemHeading", k), face.transform(), {0, 160}, {340, 60}, "", 30);
        crates.CardsItemImage[c] = Picture(engine::Str("CardItemImage", k), face.transform(), {0, 20}, {200, 200});
        crates.CardsItemQuantity[c] =
            Label(engine::Str("CardItemQuantity", k), face.transform(), {0, -140}, {340, 50}, "", 28);
        // Outside the face: a card is claimed whether or not it was turned.
        crates.CardsClaimButton[c] = NamedButton(engine::Str("CardClaimButton", k), at, {0, -220}, {300, 90}, "",
                                                 engine::Str("CardClaimButtonText", k));
        crates.CardsClaimVFX[c] =
            &Picture(engine::Str("CardClaimVFX", k), at, {0, 0}, {380, 520}, Color(1, 0.9f, 0.4f, 0.35f))->gameObject();
    }
}

}  // namespace

// Fills the manager's sprites and sounds first, then lets the helpers build the objects and store
// them in it. The slots go to the menu canvas and the three larger parts to the canvas above it.
void AddRewardCrates(engine::GameObject& rewards, engine::Transform& menu, engine::Transform& panels) {
    auto& crates = *rewards.AddComponent<RewardCratesManager>();
    crates.TimerStartEndSound = engine::MakeAudioClip("TimerStartEndSound", 0.8);
    crates.CrateLockedSprites = KindSprites<3>("Locked");
    crates.CrateUnlockedSprites = KindSprites<3>("Unlocked");
    crates.CrateClosedSprites = KindSpriteList("Closed");
    crates.CrateOpenedSprites = KindSpriteList("Opened");
    // The sprites follow the order of kCrateKinds, so an index into that list also finds the
    // picture.
    crates.RewardItemsSprites = ItemSprites(main_menu_grant::kCrateKinds);
    crates.Canvas = &menu.gameObject();

    auto& music = engine::Engine::Current().CreateGameObject("BackgroundMusic", &rewards.transform());
    auto* source = music.AddComponent<engine::AudioSource>();
    source->clip = engine::MakeAudioClip("MainMenuMusic", 180);
    // Repeats the 180-second clip for as long as the menu stays open.
    source->loop = true;
    crates.BackgroundMusic = source;

    Slots(crates, menu);
    InfoPanel(crates, panels);
    // In taps' order, lowest first: the opened cards under the stage, the fade over everything.
    OpenedPanel(crates, panels);
    Stage(crates, panels);
}

}  // namespace reward_panels
