/*
 * Checks the player's currencies from the stored balance to what the HUD shows. A change is stored
 * at once, while its counter usually runs to the new balance over two seconds of scaled time and a
 * gained text shows the sum of recent changes. StartLevel gives a level whose HUD parts are ready,
 * and values in Prefs that the level should begin with are set before it. Later tests cover the
 * Urami scan, which works out how many Shinju the balance can buy, and the souls effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/WalletDisplay.h"
#include "player/PlayerFixture.h"

using engine::Prefs;

namespace {

class Wallet : public player_testing::PlayerTest {
protected:
    // The scaled time a count needs, checked on both sides of its end.
    void ExpectCountEndsAfterTwoSeconds(const engine::Ref<engine::Text>& counter, const std::string& from,
                                        const std::string& to) {
        Frames(1);
        EXPECT_EQ(TextOf(counter), from);
        RunSeconds(1.9);
        EXPECT_NE(TextOf(counter), to);
        RunSeconds(0.2);
        EXPECT_EQ(TextOf(counter), to);
    }
    engine::Color Colour(const engine::Ref<engine::Text>& text) const { return text->color; }
};

const engine::Color kWhite(1, 1, 1, 1);
const engine::Color kRed(1, 0, 0, 1);

}  // namespace

TEST_F(Wallet, TwoCreditsWithinTwoSecondsAddUpAndTheCounterCountsUp) {
    StartLevel();
    ASSERT_EQ(TextOf(hud->ChingsText), "200");
    ASSERT_FALSE(Shown(hud->ChingsGainedText));
    wallet->IncreaseChings(30);
    EXPECT_EQ(TextOf(hud->ChingsGainedText), "+30");
    RunSeconds(1);
    wallet->IncreaseChings(30);
    EXPECT_EQ(TextOf(hud->ChingsGainedText), "+60");
    EXPECT_EQ(Colour(hud->ChingsGainedText), kWhite);
    EXPECT_EQ(Key("Chings"), 260);
    // The count goes on from the balance it started at, and the repeat gives the text 2 s again.
    RunSeconds(1.05);
    // This is 2.05 s after the first credit and 1.05 s after the second. A count begun anew by the
    // second credit would still be running here.
    EXPECT_EQ(TextOf(hud->ChingsText), "260");
    EXPECT_TRUE(Shown(hud->ChingsGainedText));
    // Now 3.05 s after the first credit, past the two seconds that the second one gave the text
    // from 1 s on.
    RunSeconds(1);
    EXPECT_FALSE(Shown(hud->ChingsGainedText));
    EXPECT_EQ(Plays("ChingsIncreaseAnimSFX"), 2);
}

TEST_F(Wallet, TheCounterTakesTwoSecondsOfScaledTime) {
    StartLevel();
    wallet->IncreaseChings(100);
    ExpectCountEndsAfterTwoSeconds(hud->ChingsText, "200", "300");
    wallet->DecreaseChings(50);
    ExpectCountEndsAfterTwoSeconds(hud->ChingsText, "300", "250");
    souls->IncreaseUrami(40);
    ExpectCountEndsAfterTwoSeconds(hud->UramiText, "150", "190");
}

TEST_F(Wallet, GainedTextsShowTheSignedSumOfTheirChanges) {
    struct Step {
        bool credit;
        int amount;
    };
    struct Case {
        const char* name;
        Step first, second;
        const char* shown;
        engine::Color colour;
    };
    // The number is the sum of both steps, but the colour follows the last step alone: -20 then
    // +10 shows "-10" in white, and +30 then -20 shows "+10" in red. A sum of zero has no sign of
    // its own, and after a spend it reads "-0".
    const Case cases[] = {
        {"two spends", {false, 20}, {false, 20}, "-40", kRed},
        {"a credit after a spend", {false, 20}, {true, 30}, "+10", kWhite},
        {"a smaller credit after a spend", {false, 20}, {true, 10}, "-10", kWhite},
        {"a spend after a credit", {true, 30}, {false, 20}, "+10", kRed},
        {"a spend of the whole credit", {true, 20}, {false, 20}, "-0", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs the starting balance of 200, so what the one before stored is wiped
        // before the level is built.
        Prefs::DeleteAll();
        StartLevel();
        for (const Step& step : {c.first, c.second}) {
            if (step.credit) wallet->IncreaseChings(step.amount);
            else wallet->DecreaseChings(step.amount);
            // Shorter than the two seconds a gained text stays up, so the second step still finds
            // the first one's number and adds to it.
            RunSeconds(0.5);
        }
        EXPECT_EQ(TextOf(hud->ChingsGainedText), c.shown);
        EXPECT_EQ(Colour(hud->ChingsGainedText), c.colour);
        // A credit counts as plus and a spend as minus: 20 spent and 30 gained give 10, and the
        // stored balance is 210.
        const int change = (c.first.credit ? 1 : -1) * c.first.amount + (c.second.credit ? 1 : -1) * c.second.amount;
        EXPECT_EQ(Key("Chings"), 200 + change);
        // The counter ends on the stored balance, whichever change came last.
        RunSeconds(2.1);
        EXPECT_EQ(TextOf(hud->ChingsText), std::to_string(200 + change));
        EXPECT_FALSE(Shown(hud->ChingsGainedText));
        // The hidden text is white again, so red from a spend does not stay behind.
        EXPECT_EQ(Colour(hud->ChingsGainedText), kWhite);
    }
}

TEST_F(Wallet, SpendingEveryChingsCountsDownToZero) {
    StartLevel();
    wallet->DecreaseChings(200);
    RunSeconds(2.1);
    EXPECT_EQ(TextOf(hud->ChingsText), "0");
    // The fallback of -1 shows that a real 0 was stored.
    EXPECT_EQ(Key("Chings", -1), 0);
    // Spends do not test the balance: their callers do.
    wallet->DecreaseChings(15);
    RunSeconds(2.1);
    EXPECT_EQ(TextOf(hud->ChingsText), "-15");
}

TEST_F(Wallet, ACreditBeforeTheHudPartsIsStillStored) {
    // BuildLevel is used in place of StartLevel to stop at the moment when balances exist but
    // their texts do not.
    BuildLevel();
    Frames(1);  // the first frame has made the balances; the HUD parts come 0.1 s later
    ASSERT_FALSE(wallet->ChingsGainedText);
    wallet->IncreaseChings(30);
    wallet->IncreaseDivineChings(2);
    souls->IncreaseUrami(10);
    EXPECT_EQ(Key("Chings"), 230);
    EXPECT_EQ(Key("DivineChings"), 2);
    EXPECT_EQ(Key("Urami"), 160);
    // Long enough for the HUD parts to arrive and for a full count, after which the texts must
    // agree with the balances stored before they existed.
    RunSeconds(2.5);
    EXPECT_EQ(TextOf(hud->ChingsText), "230");
    EXPECT_EQ(TextOf(hud->DivineChingsText), "2");
    EXPECT_EQ(TextOf(hud->UramiText), "160");
}

TEST_F(Wallet, DivineChingsSpendsShowAtOnceAndLaterGainsInWhite) {
    Prefs::SetInt("DivineChings", 10);
    StartLevel();
    wallet->DecreaseDivineChings(4);
    // No time has run since the spend: 10 - 4 is shown without a count.
    EXPECT_EQ(TextOf(hud->DivineChingsText), "6");
    EXPECT_EQ(TextOf(hud->DivineChingsGainedText), "-4");
    EXPECT_EQ(Colour(hud->DivineChingsGainedText), kRed);
    wallet->IncreaseDivineChings(5);
    EXPECT_EQ(Colour(hud->DivineChingsGainedText), kWhite);
    // The earlier "-4" is still up, so the gain of 5 adds to it and gives +1. The counter itself
    // goes from 6 to 11 over the next two seconds.
    EXPECT_EQ(TextOf(hud->DivineChingsGainedText), "+1");
    RunSeconds(2.1);
    EXPECT_EQ(TextOf(hud->DivineChingsText), "11");

    // A text that is no number: Divine Chings shows the credit anew, Chings and Urami hide it.
    hud->DivineChingsGainedText->text = "x";
    wallet->IncreaseDivineChings(3);
    EXPECT_EQ(TextOf(hud->DivineChingsGainedText), "+3");
    // Shown on purpose first, so that the check below proves the credit hid it.
    hud->ChingsGainedText->gameObject().SetActive(true);
    hud->ChingsGainedText->text = "x";
    wallet->IncreaseChings(3);
    EXPECT_FALSE(Shown(hud->ChingsGainedText));
    // Only the gained text suffers from the unreadable number; the credit itself is stored, 200 +
    // 3.
    EXPECT_EQ(Key("Chings"), 203);
}

TEST_F(Wallet, PauseCreditsShowAtOnceWhileTimeStandsStill) {
    StartLevel();
    engine->SetTimeScale(0);
    wallet->IncreaseChings(30);
    // Longer than a count takes, so a counter running in unscaled time would have finished by now.
    RunSeconds(3);
    EXPECT_EQ(Key("Chings"), 230);
    EXPECT_EQ(TextOf(hud->ChingsText), "200") << "a normal credit's count stands still at time scale 0";
    wallet->IncreaseChingsInPause(50);
    // Shows the whole stored balance, 230 + 50, and so takes in the earlier credit whose count
    // never moved.
    EXPECT_EQ(TextOf(hud->ChingsText), "280");
    wallet->IncreaseDivineChingsInPause(2);
    EXPECT_EQ(TextOf(hud->DivineChingsText), "2");
    EXPECT_EQ(Key("DivineChings"), 2);
    EXPECT_EQ(hud->ChingsIncreaseAnimPause->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name(),
              "Idle");  // played in unscaled time: it has started and its request is taken at the next step
    Frames(1);
    EXPECT_EQ(hud->ChingsIncreaseAnimPause->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name(),
              "SprintOnClickGlowAnimation");
    // Nothing is left to count once time runs again.
    engine->SetTimeScale(1);
    RunSeconds(2.5);
    EXPECT_EQ(TextOf(hud->ChingsText), "280");
}

TEST_F(Wallet, AFreshGameStartsWithTheUramiOfItsCourse) {
    struct Case {
        const char* surdoiMi;  // the stored "SurdoiMiTutorial", or missing
        int urami;
    };
    // A null string stands for a key that is not stored; it has to give the same Urami as a stored
    // 0.
    for (const Case& c : {Case{nullptr, 150}, Case{"0", 150}, Case{"1", 360}}) {
        SCOPED_TRACE(c.surdoiMi ? c.surdoiMi : "missing");
        Prefs::DeleteAll();
        // Values a fresh game must overwrite: finding 9000 or 4 afterwards would mean that the old
        // balances were kept.
        Prefs::SetInt("Urami", 9000);
        Prefs::SetInt("Shinju", 4);
        if (c.surdoiMi) Prefs::SetInt("SurdoiMiTutorial", std::stoi(c.surdoiMi));
        StartLevel();
        EXPECT_EQ(Key("Urami"), c.urami);
        EXPECT_EQ(Key("Shinju", -1), 0);
        EXPECT_EQ(Key("CurrentShinjuIndex", -1), 0);
    }
    // Once the tutorial was shown the balances are kept.
    Prefs::DeleteAll();
    TutorialShown();
    Prefs::SetInt("Urami", 9000);
    StartLevel();
    EXPECT_EQ(Key("Urami"), 9000);
}

TEST_F(Wallet, TheCostCurve) {
    struct Case {
        int n;
        long long cost;
    };
    // The first price above zero is at 7; the check below the loop holds that 6 costs nothing or
    // less.
    for (const Case& c : {Case{7, 1}, Case{10, 487}, Case{11, 663}, Case{12, 847}, Case{15, 1445}, Case{20, 2601}})
        EXPECT_EQ(UramiAndShinju::Cost(c.n), c.cost) << c.n;
    EXPECT_LE(UramiAndShinju::Cost(6), 0);
    // A level's price is the curve one step lower: level 11 asks for Cost(10), which is 487.
    EXPECT_EQ(UramiAndShinju::UramiRequiredForLevel(11), 487);
}

TEST_F(Wallet, TheScanCountsTheShinjuTheUramiCanBuy) {
    struct Case {
        int urami;
        int available, remaining, index;
        float barMaximum;
    };
    // At index 10 or below the bar keeps its scene maximum.
    for (const Case& c : {Case{1200, 2, 50, 12, 847}, Case{486, 0, 486, 10, 487}}) {
        SCOPED_TRACE(c.urami);
        Prefs::DeleteAll();
        TutorialShown();
        Prefs::SetInt("PlayerLevel", 10);
        Prefs::SetInt("Shinju", 0);
        Prefs::SetInt("Urami", c.urami);
        StartLevel();
        EXPECT_EQ(UramiAndShinju::ShinjuAvailableForConversion, c.available);
        EXPECT_EQ(UramiAndShinju::RemainingUrami, c.remaining);
        EXPECT_EQ(souls->ShinjuValueIndex, c.index);
        EXPECT_FLOAT_EQ(hud->UramiBar->maxValue(), c.barMaximum);
        EXPECT_FLOAT_EQ(hud->UramiBar->value(), float(c.remaining));
        EXPECT_EQ(TextOf(hud->ShinjuQuantityText), std::to_string(c.available));
        EXPECT_EQ(hud->ShinjuImage->activeSelf(), c.available > 0);
    }
    // Buying one Shinju moves the next cost along the curve.
    EXPECT_EQ(souls->RequiredUramiForNextShinjuConversion(), 487);
    // The last case left 486 Urami, less than the 487 asked for. IncreaseShinju adds the Shinju
    // all the same, so it does not compare the balance with the price.
    souls->IncreaseShinju(1);
    EXPECT_EQ(Key("Shinju"), 1);
    EXPECT_EQ(Key("CurrentShinjuIndex"), 1);
    EXPECT_EQ(souls->RequiredUramiForNextShinjuConversion(), 663);
}

TEST_F(Wallet, TheScanSurvivesValuesAtTheEndsOfTheRange) {
    TutorialShown();
    // Both values sit at or near the largest int, where another step or sum would overflow. The
    // scan has to stop with a warning, and a negative remainder would betray a wrapped sum.
    Prefs::SetInt("PlayerLevel", 2147483600);
    Prefs::SetInt("Urami", 2147483647);
    // Capturing starts before the level is built, because the scan's warning comes while it
    // starts.
    engine::LogCapture log;
    StartLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "capped"));
    EXPECT_GE(UramiAndShinju::RemainingUrami, 0);

    // A level below 1 and a Shinju count below 0 read as 10 and 0.
    Prefs::SetInt("PlayerLevel", 0);
    Prefs::SetInt("Shinju", -3);
    Prefs::SetInt("Urami", 1200);
    // Scans again from the stored values without a new level. Level 0 is read as 10 and Shinju -3
    // as 0, so 1200 Urami buy two, as in the test before.
    souls->UpdateValues();
    EXPECT_EQ(UramiAndShinju::ShinjuAvailableForConversion, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"PlayerLevel\" 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Shinju\" -3"));
}

TEST_F(Wallet, UramiFromAnEnemyFliesFromWhereItDied) {
    StartLevel();
    // Sent by method name, so it depends on a component of the player answering to "IncreaseUrami"
    // with one number.
    player->SendMessage("IncreaseUrami", 25);
    EXPECT_EQ(Key("Urami"), 175);
    EXPECT_EQ(TextOf(hud->UramiGainedText), "+25");
    // The last three arguments are the place of death. The point the souls come from is made half
    // a unit above it, at (3, 0.5, 4).
    souls->IncreaseUrami(5, 3, 0, 4);
    EXPECT_EQ(TextOf(hud->UramiGainedText), "+30");
    engine::Transform* chest = animator->GetBoneTransform(engine::HumanBodyBones::Chest);
    ASSERT_NE(chest->Find("UramiVFX(Clone)"), nullptr);
    // The newest effect is the last child of the chest, which matters because an earlier one may
    // still hang there under the same name.
    auto* constraint = chest->GetChild(chest->childCount() - 1)->gameObject().GetComponent<engine::LookAtConstraint>();
    ASSERT_NE(constraint, nullptr);
    ASSERT_EQ(constraint->sources().size(), 1u);
    // A Ref turns false when its object is destroyed, so it can still be tested after the three
    // seconds; a raw pointer could not.
    engine::Ref<engine::Transform> from = constraint->sources()[0].sourceTransform;
    EXPECT_EQ(from->position(), engine::Vector3(3, 0.5f, 4));
    RunSeconds(3.1);
    EXPECT_FALSE(from) << "the point the souls come from goes after 3 s";
}

TEST(WalletDisplay, GainedTextsReadOnlyNumbers) {
    using wallet_display::ReadGained;
    EXPECT_EQ(ReadGained("+30"), 30);
    EXPECT_EQ(ReadGained("-20"), -20);
    EXPECT_EQ(ReadGained("15"), 15);
    // The whole text must be one optional sign and digits. A lone sign, a second sign, trailing
    // letters and a leading space are all turned down, where std::stoi would accept " 3" and read
    // "+3x" as 3.
    for (const char* text : {"", "+", "-", "x", "+3x", "+-3", " 3"}) EXPECT_FALSE(ReadGained(text).has_value()) << text;
}
