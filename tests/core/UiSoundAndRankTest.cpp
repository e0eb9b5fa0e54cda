/*
 * Tests the sound manager and three display components: the turret picture, the rank header and
 * the leaderboard row. The fixture's helpers create images, texts and turret pictures in code and
 * fill the sprite arrays that the components pick from. Sounds are judged by the engine's list of
 * audio events and by the state of the audio sources, pictures by the name of the sprite they end
 * up with. Time passes only through RunFrames, at a sixtieth of a second per frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "core/UserRankInfo.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/UiCoreFixture.h"

namespace coretest {

class UiSoundAndRankTest : public UiCoreTest {
 protected:
  // Counts the events of one clip by adding each comparison as 0 or 1. Events pile up until
  // cleared, so the tests compare running totals.
  int Plays(const std::string& clip) {
    int n = 0;
    for (auto& e : eng::Audio::events()) n += e.clip == clip;
    return n;
  }
  eng::Image* NewImage(const std::string& name) {
    eng::GameObject* go = eng::GameObject::Create(name, canvas_);
    return go->AddComponent<eng::Image>();
  }
  eng::Text* NewText(const std::string& name) {
    return eng::GameObject::Create(name, canvas_)->AddComponent<eng::Text>();
  }
  // Builds a turret picture with its body and side images and all the sprites it chooses from: 63
  // bodies, for the indexes 0 to 62, and three side parts. The two-digit file names match the
  // index, so index 7 loads "Turret_07".
  UiTurret* NewTurret(const std::string& name) {
    auto* u = eng::GameObject::Create(name, canvas_)->AddComponent<UiTurret>();
    u->mImgTurret = NewImage(name + "Body");
    u->mImgTurretSide = NewImage(name + "Side");
    for (int i = 0; i < 63; ++i) {
      char p[64];
      std::snprintf(p, sizeof p, "Sprite/Turret/Turret_%02d", i);
      u->mSprTurrets[static_cast<size_t>(i)] = eng::SpriteCache::Load(p);
    }
    for (int i = 0; i < 3; ++i)
      u->mSprSideTurrets[static_cast<size_t>(i)] =
          eng::SpriteCache::Load("Sprite/Turret/TurretSide_" + std::to_string(i));
    return u;
  }
};

TEST_F(UiSoundAndRankTest, UnforcedEffectsPlayAtMostOncePerTwentiethOfASecond) {
  auto tap = eng::AudioClip::Load("Sound/Button");
  auto hit = eng::AudioClip::Load("Sound/Hit");
  // Starts the count from nothing, whatever was recorded before.
  eng::Audio::events().clear();
  SoundManager::PlayEffect(tap, 1, false);
  RunFrames(2);  // 0.033 s later
  SoundManager::PlayEffect(tap, 1, false);
  EXPECT_EQ(Plays("Button"), 1);
  SoundManager::PlayEffect(hit, 1, true);  // forced: plays, and starts a new window
  EXPECT_EQ(Plays("Hit"), 1);
  RunFrames(2);
  SoundManager::PlayEffect(tap, 1, false);
  // Four frames, 0.067 s, have passed since the first tap, yet it stays silent: only 0.033 s have
  // passed since the forced hit, which restarted the window.
  EXPECT_EQ(Plays("Button"), 1);
  RunFrames(2);  // 0.067 s after the forced one
  SoundManager::PlayEffect(tap, 1, false);
  EXPECT_EQ(Plays("Button"), 2);
  // While the game's time stands still, the window never ends.
  eng::Time::set_timeScale(0);
  RunFrames(10);
  // No game time has passed since the last tap despite ten frames, so both calls fall into its
  // window.
  SoundManager::PlayEffect(tap, 1, false);
  SoundManager::PlayEffect(tap, 1, false);
  EXPECT_EQ(Plays("Button"), 2);
  eng::Time::set_timeScale(1);
  EXPECT_EQ(SoundManager::Instance()->gameObject()->name(), "SoundManager");
}

TEST_F(UiSoundAndRankTest, MusicKeepsItsClipAndMutingEffectsSilencesTheLoop) {
  auto main = eng::AudioClip::Load("Sound/Bgm_Main");
  auto battle = eng::AudioClip::Load("Sound/Bgm_Battle");
  auto search = eng::AudioClip::Load("Sound/PvpSearch");
  eng::Audio::events().clear();
  SoundManager::PlayBGM(main);
  SoundManager::PlayBGM(main);
  // Asking for the clip that is already playing leaves one event, not two.
  EXPECT_EQ(Plays("Bgm_Main"), 1) << "the same clip is not restarted";
  SoundManager::PlayBGM(battle);
  EXPECT_EQ(Plays("Bgm_Battle"), 1);
  SoundManager* s = SoundManager::Instance();
  EXPECT_TRUE(s->_bgmSource->isPlaying());
  SoundManager::PlayEffLoop(search, 1, false);
  EXPECT_TRUE(s->_effLoopSource->isPlaying());
  SoundManager::MuteEffect(true);
  // Muting effects reaches both the one-shot source and the loop source but leaves the music
  // alone, which has its own switch.
  EXPECT_TRUE(s->_effLoopSource->mute());
  EXPECT_TRUE(s->_effectSource->mute());
  EXPECT_FALSE(s->_bgmSource->mute());
  SoundManager::StopEffLoop();
  EXPECT_FALSE(s->_effLoopSource->isPlaying());
  SoundManager::MuteBgm(true);
  EXPECT_TRUE(s->_bgmSource->mute());
  // The manager and its switches outlive scenes.
  eng::SceneManager::Register("Other", [](eng::Scene&) {});
  eng::SceneManager::LoadScene("Other");
  RunFrames(1);
  // The same manager object comes through the scene change, with its effects still muted.
  EXPECT_EQ(SoundManager::Instance(), s);
  EXPECT_TRUE(s->_effectSource->mute());
}

TEST_F(UiSoundAndRankTest, TheTurretPictureShowsItsKindAndTheSidePartOfThreeKinds) {
  UiTurret* u = NewTurret("Pic");
  u->SetTurret(48);
  EXPECT_EQ(u->mImgTurret->sprite->name, "Turret_48");
  EXPECT_TRUE(u->mImgTurretSide->gameObject()->activeSelf());
  // Kind 48 takes the second side sprite and sets the side image to 40 by 100. Kind 47 has no side
  // part, so the image is switched off.
  EXPECT_EQ(u->mImgTurretSide->sprite->name, "TurretSide_1");
  EXPECT_EQ(eng::RectTransform::Of(u->mImgTurretSide->gameObject())->size(), eng::Vector2(40, 100));
  u->SetTurret(47);
  EXPECT_FALSE(u->mImgTurretSide->gameObject()->activeSelf());
  // The same index, or one outside 0..62, changes nothing.
  u->mImgTurret->sprite = nullptr;
  for (int id : {47, -1, 63}) {
    u->SetTurret(id);
    EXPECT_EQ(u->mImgTurret->sprite, nullptr) << id;
  }
  EXPECT_EQ(u->_index, 47);
  EXPECT_EQ(u->GetTurretRank(17), 0);
  // 34 and 35 sit on either side of the step from grade 1 to grade 2.
  EXPECT_EQ(u->GetTurretRank(34), 1);
  EXPECT_EQ(u->GetTurretRank(35), 2);
  EXPECT_EQ(u->GetTurretRank(50), 3);
}

TEST_F(UiSoundAndRankTest, TheRankHeaderShowsTierNameAndCountsTheRating) {
  PlayerInfo& p = StartGame();
  auto* info = eng::GameObject::Create("Header", canvas_)->AddComponent<UserInfo>();
  info->_imgRankIcon = NewImage("Icon");
  info->_textName = NewText("Name");
  info->_textRankScore = NewText("Score");
  for (int i = 0; i < 20; ++i) {
    char path[64];
    // Slot i holds the icon numbered i + 1, so tier 7 is found in slot 6.
    std::snprintf(path, sizeof path, "Sprite/Rank/Rank_%02d", i + 1);
    info->_sprRankIcons[static_cast<size_t>(i)] = eng::SpriteCache::Load(path);
  }
  info->SetInfoData(0, "Kim", 1234);
  // Tier 0 shows the first icon, the same one that tier 1 has.
  EXPECT_EQ(info->_imgRankIcon->sprite->name, "Rank_01");
  EXPECT_EQ(info->_textName->text(), "Kim");
  EXPECT_EQ(info->_textRankScore->text(), "1234");
  info->SetInfoData(7, "Kim", 1);
  EXPECT_EQ(info->_imgRankIcon->sprite->name, "Rank_07");
  // The shown rating counts from the start value to the player's within about a second.
  p.set_Pvp_Rating(1100);
  // Both fields are set, so the count starts at exactly 1000 instead of at the 1 from the last
  // SetInfoData.
  info->_fScore = 1000;
  info->_score = 1000;
  // Half a second in, the number must lie strictly between both ends. After 40 more frames, about
  // 1.17 s in all, it must have arrived.
  RunFrames(30);
  int mid = std::stoi(info->_textRankScore->text());
  EXPECT_GT(mid, 1000);
  EXPECT_LT(mid, 1100);
  RunFrames(40);
  EXPECT_EQ(info->_textRankScore->text(), "1100");
}

TEST_F(UiSoundAndRankTest, ALeaderboardRowFillsItsFieldsAndRefusesTooManyTurrets) {
  StartGame();
  auto* row = eng::GameObject::Create("Row", canvas_)->AddComponent<UserRankInfo>();
  // The row has five fixed places, each with a turret picture and a background.
  for (int i = 0; i < 5; ++i) {
    row->m_UiTurrets[static_cast<size_t>(i)] = NewTurret("T" + std::to_string(i));
    row->m_ImgBacks[static_cast<size_t>(i)] = NewImage("Back" + std::to_string(i));
  }
  row->m_TextRank = NewText("Rank");
  row->m_TextGameId = NewText("Id");
  row->m_TextScore = NewText("Score");
  row->m_ImgRatingRank = NewImage("Tier");
  for (int i = 0; i < 20; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "Sprite/Rank/Rank_%02d", i + 1);
    row->m_SprRatingRanks[static_cast<size_t>(i)] = eng::SpriteCache::Load(path);
  }
  for (int g = 0; g < 4; ++g)
    row->m_SprBacks[static_cast<size_t>(g)] = eng::SpriteCache::Load("Sprite/Turret/GradeBack_" + std::to_string(g));

  // Rank 0 is shown as a dash, and the twelve-letter name is cut to eight. The background follows
  // each turret's grade: 0, 20, 40, 55 and 62 give 0, 1, 2, 3 and 3.
  row->Init(0, {0, 20, 40, 55, 62}, 20, "ABCDEFGHIJKL", 777);
  EXPECT_EQ(row->m_TextRank->text(), "-");
  EXPECT_EQ(row->m_TextGameId->text(), "ABCDEFGH");
  EXPECT_EQ(row->m_TextScore->text(), "777");
  EXPECT_EQ(row->m_ImgRatingRank->sprite->name, "Rank_20") << "the twentieth tier has its own icon";
  EXPECT_EQ(row->m_UiTurrets[3]->mImgTurret->sprite->name, "Turret_55");
  std::vector<std::string> backs;
  for (auto& b : row->m_ImgBacks) backs.push_back(b->sprite->name);
  EXPECT_EQ(backs,
            (std::vector<std::string>{"GradeBack_0", "GradeBack_1", "GradeBack_2", "GradeBack_3", "GradeBack_3"}));
  row->Init(12, {0, 1, 2, 3, 4}, 0, "한국어이름은여덟자보다길다", 5);
  EXPECT_EQ(row->m_TextRank->text(), "12");
  // The cut counts characters and not bytes. Each of these syllables takes three bytes in UTF-8,
  // so a cut after eight bytes would split the third one.
  EXPECT_EQ(row->m_TextGameId->text(), "한국어이름은여덟");
  EXPECT_EQ(row->m_ImgRatingRank->sprite->name, "Rank_01");

  eng::LogCapture logs;
  // Six ids do not fit the five places, so the row hides itself and logs its rank with the
  // message.
  row->Init(3, {0, 1, 2, 3, 4, 5}, 1, "x", 1);
  EXPECT_FALSE(row->gameObject()->activeSelf());
  bool warned = false;
  for (auto& l : logs.lines()) warned |= l.text == "UserRankInfo  3 : Over TurretIds";
  EXPECT_TRUE(warned);
}

}  // namespace coretest
