/*
 * Ties the rank popups and the reward box to the layout system. Each registration pairs a type
 * name with a function that fills a new object's members from a LayoutReader, under the names
 * given as strings. Those strings belong to the layout's side of the link, so renaming a C++
 * member does not call for changing them.
 */
#include "lobby/RankLayouts.h"

#include "core/UserInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "lobby/RankRewardBox.h"
#include "lobby/RankRewardPopup.h"
#include "lobby/RankToolTipPopup.h"
#include "lobby/UserRankPopup.h"

using eng::LayoutReader;
using eng::LayoutRegistry;

void RegisterRankLayouts() {
  LayoutRegistry::Register<UserRankPopup>("UserRankPopup", [](UserRankPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("m_TextPercent", p.m_TextPercent);
    r.Ref("m_FillAmoutPercent", p.m_FillAmoutPercent);
    r.Ref("m_TextWin", p.m_TextWin);
    r.Ref("m_TextLose", p.m_TextLose);
    r.Ref("m_TextTitle", p.m_TextTitle);
    r.Ref("mUserinfo", p.mUserinfo);
    // Refs fills a whole list of references, where Ref fills one handle.
    r.Refs("m_RewardBoxs", p.m_RewardBoxs);
    r.Ref("_textNickNameInfo", p._textNickNameInfo);
    r.Ref("TAP_ChangeID", p.TAP_ChangeID);
    r.Asset("_adultDirtyNames", p._adultDirtyNames);
    r.Ref("inputField", p.inputField);
    r.Ref("_Message", p._Message);
    r.Ref("_TextMessage", p._TextMessage);
    r.Ref("_imgChangeId", p._imgChangeId);
    r.Ref("_TextNickChage", p._TextNickChage);
  });
  // Nothing is read here: RankRewardBox::Awake finds its three children by name and takes its tier
  // from the object's own name.
  LayoutRegistry::Register<RankRewardBox>("RankRewardBox", [](RankRewardBox&, LayoutReader&) {});
  LayoutRegistry::Register<RankToolTipPopup>("RankToolTipPopup", [](RankToolTipPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("mImgBtnInfo", p.mImgBtnInfo);
    r.Ref("mImgBtnReward", p.mImgBtnReward);
    r.Ref("mOffBtnInfo", p.mOffBtnInfo);
    r.Ref("mOffBtnReward", p.mOffBtnReward);
    r.Ref("mInfo", p.mInfo);
    r.Ref("mReward", p.mReward);
    r.Ref("_textRewardText", p._textRewardText);
  });
  LayoutRegistry::Register<RankRewardPopup>("RankRewardPopup", [](RankRewardPopup& p, LayoutReader& r) {
    r.Field("_isPopup", p._isPopup);
    r.Ref("mTextRank", p.mTextRank);
    r.Ref("mTextRuby", p.mTextRuby);
  });
}
