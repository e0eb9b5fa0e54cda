/*
 * Tells the layout registry how to fill the battle's components from layout data. Each
 * registration pairs a type name with a reader that moves named entries into the members of one
 * component; types that need no entries are registered by name alone. Three helpers hold the
 * entries several screens share, and the readers of those screens call them first and then add
 * their own. The strings are lookup keys, so they must match the layout data letter for letter,
 * odd spellings included, even if a member is renamed.
 */
#include "battle/BattleLayouts.h"

#include "battle/Game.h"
#include "battle/board/BoardView.h"
#include "battle/effects/Wk_BatteryOff.h"
#include "battle/effects/Wk_SpLevelUp.h"
#include "battle/hud/EmoticonSendBox.h"
#include "battle/hud/EmoticonView.h"
#include "battle/hud/InfinityUi.h"
#include "battle/hud/PresentationLayouts.h"
#include "battle/hud/PvpUi.h"
#include "battle/hud/StageUi.h"
#include "battle/hud/StandBy_UI.h"
#include "battle/popups/ContinuePopup.h"
#include "battle/popups/GiveupPopup.h"
#include "battle/popups/ResultInfinityPopup.h"
#include "battle/popups/ResultPvpPopup.h"
#include "battle/popups/ResultStagePopup.h"
#include "battle/popups/ReviewPopup.h"
#include "battle/pvp/AiSystem.h"
#include "battle/tutorial/TutorialLayouts.h"
#include "core/Button_Script.h"
#include "core/Initialize.h"
#include "core/LoadingUi.h"
#include "core/UiTurret.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

namespace {

// Shared by the stage, infinity and PvP HUDs, whose readers pass themselves in as the common base.
// An entry added here is therefore requested for all three, so one that belongs to a single mode
// goes into that mode's reader instead.
void ReadIngame(IngameUi& u, LayoutReader& r) {
  r.Field("_isPopup", u._isPopup);
  r.Refs("mLifeOffs", u.mLifeOffs);
  r.Ref("mTextMySp", u.mTextMySp);
  r.Ref("mTextCreatePriceSp", u.mTextCreatePriceSp);
  r.Ref("mTextDiscountSp", u.mTextDiscountSp);
  r.Refs("mTextUpgradePriceSps", u.mTextUpgradePriceSps);
  r.Refs("mImgUpgradeLevels", u.mImgUpgradeLevels);
  r.Sprites("mSprUpgradeLevels", u.mSprUpgradeLevels);
  r.Refs("mSpUpgradeMaxs", u.mSpUpgradeMaxs);
  r.Refs("mUiTurrets", u.mUiTurrets);
  r.Refs("mSPButtonMasks", u.mSPButtonMasks);
  r.Ref("mBtnSale", u.mBtnSale);
  r.Ref("mBtnS_Random", u.mBtnS_Random);
  r.Ref("mBtnSaleS_Random", u.mBtnSaleS_Random);
  r.Ref("mAnimAddSp", u.mAnimAddSp);
  r.Ref("mAddSpTxt", u.mAddSpTxt);
  r.Refs("mBtnSpUps", u.mBtnSpUps);
  r.Sprites("mSprSpBtnUps", u.mSprSpBtnUps);
  r.Sprites("mSprSpBtnDowns", u.mSprSpBtnDowns);
  r.Refs("wk_SpLevelUps", u.wk_SpLevelUps);
  r.Refs("wk_BatteryOffs", u.wk_BatteryOffs);
}

// Common part of the stage, infinity and PvP result popups. It already reads _isPopup, which is
// why their own readers don't read it again.
void ReadResult(BattleResultScreen& s, LayoutReader& r) {
  r.Field("_isPopup", s._isPopup);
  r.Ref("mTextRuby", s.mTextRuby);
  r.Ref("mTextCoin", s.mTextCoin);
  r.Ref("mImgTitle", s.mImgTitle);
  r.Sprites("mSprClearTitles", s.mSprClearTitles);
  r.Sprites("mSprFailTitles", s.mSprFailTitles);
  r.Clip("clearClip", s.clearClip);
}

// For screens whose only entry is the popup flag. It takes the base type, so it can be registered
// directly as the reader of different screens.
void ReadScreen(UIScreen& s, LayoutReader& r) { r.Field("_isPopup", s._isPopup); }

}  // namespace

void RegisterBattleLayouts() {
  RegisterPresentationLayouts();
  RegisterTutorialLayouts();
  // The controller tolerates several gaps here: without mBoardRoot the sides are built under the
  // controller's own object, without mUiRectTransform the screen size stands in for the UI size,
  // and a clip that is not set simply makes no sound in PlayEffect.
  LayoutRegistry::Register<Game>("Game", [](Game& g, LayoutReader& r) {
    r.Ref("mUiRectTransform", g.mUiRectTransform);
    r.Ref("mBoardRoot", g.mBoardRoot);
    r.Ref("mIngameUi", g.mIngameUi);
    r.Ref("mStandby", g.mStandby);
    r.Ref("m_Tutorial", g.m_Tutorial);
    r.Ref("m_AiSystem", g.m_AiSystem);
    r.Clip("BgmClip", g.BgmClip);
    r.Clip("BulletFireClip", g.BulletFireClip);
    r.Clip("BulletHitClip", g.BulletHitClip);
    r.Clip("MergeClip", g.MergeClip);
    r.Clip("CreateTurClip", g.CreateTurClip);
    r.Clip("spUpgradeClip", g.spUpgradeClip);
    r.Clip("nomalDieClip", g.nomalDieClip);
    r.Clip("bossDieClip", g.bossDieClip);
    r.Clip("skillClip", g.skillClip);
    r.Clip("damageClip", g.damageClip);
    r.Clip("startClip", g.startClip);
  });
  // The computer's first decision comes from the scene.
  if (!LayoutRegistry::Find("AiSystem"))
    LayoutRegistry::Register<AiSystem>("AiSystem", [](AiSystem& a, LayoutReader& r) { r.Field("command", a.command); });
  // No reader is given, so nothing is filled from the layout; the name alone lets the layout
  // create the component.
  LayoutRegistry::Register<BoardView>("BoardView");
  LayoutRegistry::Register<StandBy_UI>("StandBy_UI", [](StandBy_UI& s, LayoutReader& r) {
    r.Ref("mReady", s.mReady);
    r.Ref("mStart", s.mStart);
    r.Ref("mBg", s.mBg);
    r.Field("StartPostion", s.StartPostion);
    r.Field("EndPostion", s.EndPostion);
    r.Field("StartColor", s.StartColor);
    r.Field("EndColor", s.EndColor);
  });
  // The reference to StageUi converts to its base for ReadIngame, so the shared entries land in
  // this same object. Only what the stage mode adds follows.
  LayoutRegistry::Register<StageUi>("StageUi", [](StageUi& u, LayoutReader& r) {
    ReadIngame(u, r);
    r.Ref("mTextItemCount", u.mTextItemCount);
    r.Ref("mTextStageIndex", u.mTextStageIndex);
    r.Ref("mTextMonsterCount", u.mTextMonsterCount);
    r.Ref("mTextMonsterMaxCount", u.mTextMonsterMaxCount);
    r.Sprites("mSprFasts", u.mSprFasts);
    r.Ref("mImgFastBtn", u.mImgFastBtn);
    r.Ref("mBtnItem", u.mBtnItem);
    r.Ref("mBtnItemRuby", u.mBtnItemRuby);
    r.Ref("mBtnItemOff", u.mBtnItemOff);
    r.Ref("mItemDealy", u.mItemDealy);
    r.Ref("mImgBg", u.mImgBg);
    r.Sprites("mSprBgs", u.mSprBgs);
  });
  // The item and fast-button entries have the same keys as in StageUi, but they are members of
  // each class and not of the shared base. A renamed key has to be changed in both readers.
  LayoutRegistry::Register<InfinityUi>("InfinityUi", [](InfinityUi& u, LayoutReader& r) {
    ReadIngame(u, r);
    r.Sprites("mSprFasts", u.mSprFasts);
    r.Ref("mImgFastBtn", u.mImgFastBtn);
    r.Ref("mTextScore", u.mTextScore);
    r.Ref("mTextItemCount", u.mTextItemCount);
    r.Ref("mBtnItem", u.mBtnItem);
    r.Ref("mBtnItemRuby", u.mBtnItemRuby);
    r.Ref("mBtnItemOff", u.mBtnItemOff);
    r.Ref("mItemDealy", u.mItemDealy);
  });
  // Beyond the shared entries, this HUD has a second set for the opponent: name, rank icon, deck,
  // levels and lives. Game addresses the opponent's deck slots as 0 to 4, in the order of the
  // deck, so the order of these lists matters.
  LayoutRegistry::Register<PvpUi>("PvpUi", [](PvpUi& u, LayoutReader& r) {
    ReadIngame(u, r);
    r.Ref("mTextMyName", u.mTextMyName);
    r.Ref("mImgMyRankIcon", u.mImgMyRankIcon);
    r.Ref("mTextEnemyName", u.mTextEnemyName);
    r.Ref("mImgEnemyRankIcon", u.mImgEnemyRankIcon);
    r.Sprites("mSprRankIcons", u.mSprRankIcons);
    r.Refs("mEnemyUiTurrets", u.mEnemyUiTurrets);
    r.Refs("mImageEnemySpLevs", u.mImageEnemySpLevs);
    r.Refs("mImageEnemySpLevMaxs", u.mImageEnemySpLevMaxs);
    r.Refs("mEnemyLifes", u.mEnemyLifes);
    // Game::SetupPvp attaches its callback to this box; if the reference is empty, no callback is
    // set and the rest of the set-up goes on.
    r.Ref("SendBoxEmoticon", u.SendBoxEmoticon);
    r.Ref("myEmotView", u.myEmotView);
    r.Ref("EnemyEmotView", u.EnemyEmotView);
    r.Ref("mRtTimeBar", u.mRtTimeBar);
    r.Ref("mTimegauge", u.mTimegauge);
    r.Refs("m_ImgEmySpUpBgs", u.m_ImgEmySpUpBgs);
    r.Sprites("m_SprEmySpUpBgs", u.m_SprEmySpUpBgs);
  });
  // The HUD's own flashes (a deck slot's level-up, a lost life) and the PvP emoticons.
  auto readFlash = [](AnimationFlash& f, LayoutReader& r) { r.Ref("uiAni", f.uiAni); };
  // Both types derive from AnimationFlash, whose uiAni is the one entry needed, so a single reader
  // serves them.
  LayoutRegistry::Register<Wk_SpLevelUp>("Wk_SpLevelUp", readFlash);
  LayoutRegistry::Register<Wk_BatteryOff>("Wk_BatteryOff", readFlash);
  LayoutRegistry::Register<EmoticonSendBox>("EmoticonSendBox");
  LayoutRegistry::Register<EmoticonView>("EmoticonView", [](EmoticonView& v, LayoutReader& r) {
    r.Sprites("_sprEmoticons", v._sprEmoticons);
    r.Ref("_imgIcon", v._imgIcon);
  });
  // Unlike the result popups this one shares no helper, so it reads _isPopup itself. It serves two
  // modes, hence the separate stage and infinity title pictures.
  LayoutRegistry::Register<ContinuePopup>("ContinuePopup", [](ContinuePopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("_popUp", p._popUp);
    r.Ref("_imgPopupBg", p._imgPopupBg);
    r.Ref("_textStageIndex", p._textStageIndex);
    r.Ref("_textContinueVideo", p._textContinueVideo);
    r.Ref("_textContinueRuby", p._textContinueRuby);
    r.Ref("_textDiamond", p._textDiamond);
    r.Ref("_textCoin", p._textCoin);
    r.Ref("_imgTitle", p._imgTitle);
    r.Sprite("_sprTitleStage", p._sprTitleStage);
    r.Sprite("_sprTitleInfinity", p._sprTitleInfinity);
    r.Refs("_imgEdges", p._imgEdges);
    r.Ref("_videoContinue", p._videoContinue);
    r.Ref("m_Btn_Video", p.m_Btn_Video);
    r.Ref("_imgInfinityIcon", p._imgInfinityIcon);
    r.Refs("m_BtnVideoColors", p.m_BtnVideoColors);
  });
  // mClear and mFailed are separate references, so both outcomes live in one popup, as the clear
  // and fail titles of ReadResult do.
  LayoutRegistry::Register<ResultStagePopup>("ResultStagePopup", [](ResultStagePopup& p, LayoutReader& r) {
    ReadResult(p, r);
    r.Ref("mTextAddCoin", p.mTextAddCoin);
    r.Ref("mTextStageIndex", p.mTextStageIndex);
    r.Ref("m_Tutorial", p.m_Tutorial);
    r.Ref("m_BtnNextStage", p.m_BtnNextStage);
    r.Ref("mClear", p.mClear);
    r.Ref("mFailed", p.mFailed);
    r.Ref("mOpenBox", p.mOpenBox);
    r.Ref("mImgVideoReward", p.mImgVideoReward);
    r.Sprites("mSprVideoRewards", p.mSprVideoRewards);
    r.Clip("starClip", p.starClip);
  });
  LayoutRegistry::Register<ResultInfinityPopup>("ResultInfinityPopup", [](ResultInfinityPopup& p, LayoutReader& r) {
    ReadResult(p, r);
    r.Ref("mTextAddCoin", p.mTextAddCoin);
    r.Ref("mTextBestScore", p.mTextBestScore);
    r.Ref("mTextScore", p.mTextScore);
    r.Ref("_imgNewMark", p._imgNewMark);
    r.Ref("mImgScoreTitle", p.mImgScoreTitle);
    r.Sprites("mSprScoreTitles", p.mSprScoreTitles);
  });
  // Winner and loser have their own user-info references, since a PvP result shows two players
  // where the other result popups show one.
  LayoutRegistry::Register<ResultPvpPopup>("ResultPvpPopup", [](ResultPvpPopup& p, LayoutReader& r) {
    ReadResult(p, r);
    r.Ref("mWinUserInfo", p.mWinUserInfo);
    r.Ref("mLoseUserInfo", p.mLoseUserInfo);
    r.Ref("mOjWin", p.mOjWin);
    r.Ref("mOjLose", p.mOjLose);
    r.Ref("m_RewardCoin", p.m_RewardCoin);
    r.Ref("m_Img_Box", p.m_Img_Box);
    r.Sprites("m_SprBoxs", p.m_SprBoxs);
  });
  // The giveup and review popups add nothing to the popup flag, so the shared reader is passed as
  // it is.
  LayoutRegistry::Register<GiveupPopup>("GiveupPopup", ReadScreen);
  LayoutRegistry::Register<ReviewPopup>("ReviewPopup", ReadScreen);
  LayoutRegistry::Register<Initialize>("Initialize");
  LayoutRegistry::Register<LoadingUi>("LoadingUi", [](LoadingUi& l, LayoutReader& r) {
    r.Ref("m_FillAmount", l.m_FillAmount);
    r.Ref("m_TextFillAmount", l.m_TextFillAmount);
  });
}
