#pragma once

#include <string>
#include <string_view>

#include "core/QuestKind.h"

/// The name of every key of the player's store. Every script names a key through these fields,
/// never by a literal of its own, so that a misspelt key cannot silently start a second balance.
/// Field names and literals differ in places on purpose and must stay as they are: the stores of
/// existing players hold exactly these literals (`bonusPosiition` is "BonusPosition", `story` is
/// "StoryVideo", `lastDayUpdateQuest` is "LastDayUpdateQuests", and "InvulnerabilityhUpgrade" has an
/// h). Keys are case-sensitive. The sign-in kind "currentAuthType" has no field; its user writes the
/// literal.
class PrefsName {
public:
    static constexpr std::string_view money = "Money";                   // int, coin balance
    static constexpr std::string_view crystal = "Crystal";               // int, crystal balance
    static constexpr std::string_view score = "Score";                   // int, best distance
    static constexpr std::string_view sensitivity = "Sensitivity";       // float, default 1
    static constexpr std::string_view sound = "Sound";                   // float 0..1, default 1
    static constexpr std::string_view music = "Music";                   // float 0..1, default 1
    static constexpr std::string_view bonusPosiition = "BonusPosition";  // bool, true = left
    static constexpr std::string_view language = "Language";             // int TypeLanguage, default 1 (en)
    static constexpr std::string_view healthUpgrade = "HealthUpgrade";   // int level 0..5
    static constexpr std::string_view multiplyUpgrade = "MultiplyUpgrade";                  // int level 0..5
    static constexpr std::string_view magnitUpgrade = "MagnitUpgrade";                      // int level 0..5
    static constexpr std::string_view invulnerabilityhUpgrade = "InvulnerabilityhUpgrade";  // int level 0..5
    static constexpr std::string_view slowTimeUpgrade = "SlowTimeUpgrade";                  // int level 0..5
    static constexpr std::string_view gunTimeUpgrade = "GunTimeUpgrade";                    // int level 0..5
    static constexpr std::string_view skin = "Skin";                      // + skin index 0..10: bool owned
    static constexpr std::string_view currentSkin = "CurrentSkin";        // int skin index 0..10
    static constexpr std::string_view limitADS = "LimitADS";              // int ads opened today
    static constexpr std::string_view lastDayADS = "LastDayADS";          // day number
    static constexpr std::string_view story = "StoryVideo";               // bool, default false
    static constexpr std::string_view firstSubscribe = "FirstSubscribe";  // bool, default true
    static constexpr std::string_view firstSettings = "FirstSettings";    // bool, default true
    static constexpr std::string_view lastDayUpdateQuest = "LastDayUpdateQuests";  // day number
    static constexpr std::string_view questProgress = "QuestProgress";             // + quest kind 0..4: int
    static constexpr std::string_view curQuest = "CurQuest";                       // + slot 0..2: int kind
    static constexpr std::string_view rewarded = "Rewarded";                       // + quest kind 0..4: bool
    static constexpr std::string_view isTutorOn = "IsTutorOn";                     // bool, default true
    static constexpr std::string_view lastDayGetReward = "LastDayGetReward";       // + card name: day number

    /// A composite key: `base` followed by the decimal digits of `index` with no separator and no
    /// leading zeros (Key(skin, 10) is "Skin10", Key(curQuest, 0) is "CurQuest0").
    static std::string Key(std::string_view base, int index);
    /// A composite key: `base` followed by `suffix` (Key(lastDayGetReward, "Simple")).
    static std::string Key(std::string_view base, std::string_view suffix);
    /// The count a daily quest of `kind` reads: "QuestProgress" and the kind's number.
    static std::string QuestProgressKey(QuestKind kind) { return Key(questProgress, static_cast<int>(kind)); }
};
