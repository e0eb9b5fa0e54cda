#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

class RankRewardBox;
class UserInfo;
struct DisplayNameResult;
struct BackendError;
namespace eng {
class Image;
class InputField;
class Text;
}  // namespace eng

// The PvP profile: tier, rating, name, wins, losses and win rate; a rename for 1000 rubies; and the
// nineteen tier rewards (tiers 2 to 20) that open as the rating climbs, each claimed once per account.
class UserRankPopup : public UIScreen {
  ENG_COMPONENT(UserRankPopup)

 public:
  static constexpr int kRenamePrice = 1000;
  static constexpr int kNameLimit = 10;
  static constexpr float kReloadDelay = 2;
  static constexpr int kFirstTier = 2, kLastTier = 20;

  // What a tier pays: coins, rubies under their reason, or a box.
  struct TierReward {
    int coins = 0;
    int rubies = 0;
    const char* reason = "";
    const char* box = "";
  };
  static const TierReward& RewardOf(int tier);

  float time = 0;
  int m_iPercent = 0;
  float m_fPercent = 1;
  eng::Handle<eng::Text> m_TextPercent;
  eng::Handle<eng::Image> m_FillAmoutPercent;
  eng::Handle<eng::Text> m_TextWin, m_TextLose;
  eng::Handle<eng::Text> m_TextTitle;
  eng::Handle<UserInfo> mUserinfo;
  std::array<eng::Handle<RankRewardBox>, kLastTier - kFirstTier + 1> m_RewardBoxs;
  eng::Handle<eng::Text> _textNickNameInfo;
  eng::Handle<eng::GameObject> TAP_ChangeID;
  std::string _adultDirtyNames;  // the forbidden-word list (a text asset, one word a line)
  eng::Handle<eng::InputField> inputField;
  bool isUpdateNick = false;
  eng::Handle<eng::GameObject> _Message;
  eng::Handle<eng::Text> _TextMessage;
  std::string _myLanguage = "ko";
  bool _isSend = false;
  eng::Handle<eng::Image> _imgChangeId;
  eng::Handle<eng::Text> _TextNickChage;
  std::string nickName;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

  void ErrorDirtyName();
  void ErrorShortName();
  void ErrorSameName();

  // Seconds until the lobby is loaded again after a rename; below zero when none is due.
  float reloadIn() const { return reloadIn_; }

 private:
  void updateDisplayName();
  void Result_UpdateNickName(const DisplayNameResult* result, const BackendError* error);
  void refalshDelay(float delay);
  void ErrorScarceRuby() {}
  void ShowMessage(int text);
  void ClaimTier(int tier);
  bool CanRename() const;

  float reloadIn_ = -1;
};
