/*
 * Fills one leaderboard row from plain values, clamping the tier and the grades to the sprites at
 * hand.
 */
#include "core/UserRankInfo.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

void UserRankInfo::Init(int leaderRank, const std::vector<int>& turretIds, int rank, const std::string& gameId,
                        int score) {
  // Too many ids hide the whole row before anything is written; with fewer ids, the remaining
  // turret slots keep what they had.
  if (turretIds.size() > m_UiTurrets.size()) {
    eng::Log::Warning("UserRankInfo  {0} : Over TurretIds", leaderRank);
    gameObject()->SetActive(false);
    return;
  }
  if (eng::Text* t = m_TextRank.get()) t->set_text(leaderRank <= 0 ? "-" : std::to_string(leaderRank));
  for (size_t j = 0; j < turretIds.size(); ++j)
    if (UiTurret* u = m_UiTurrets[j].get()) u->SetTurret(turretIds[j]);
  if (eng::Image* icon = m_ImgRatingRank.get(); icon && !m_SprRatingRanks.empty()) {
    // Every tier has its own icon, the twentieth included.
    int n = static_cast<int>(m_SprRatingRanks.size());
    // Tiers count from 1 and icons from 0: with 20 icons, tier 20 takes icon 19, tier 0 takes icon
    // 0 and tier 25 takes icon 19.
    int i = std::min(std::max(rank, 1), n) - 1;
    icon->sprite = m_SprRatingRanks[static_cast<size_t>(i)];
  }
  if (eng::Text* t = m_TextGameId.get())
    t->set_text(eng::utf8::Length(gameId) > 8 ? eng::utf8::Prefix(gameId, 8) : gameId);
  if (eng::Text* t = m_TextScore.get()) t->set_text(std::to_string(score));
  GameManager* gm = GameManager::Instance();
  for (size_t j = 0; j < turretIds.size() && j < m_ImgBacks.size(); ++j) {
    eng::Image* back = m_ImgBacks[j].get();
    // An empty list must be skipped before the clamp below, whose upper bound would otherwise be
    // -1, under its lower bound.
    if (!back || m_SprBacks.empty()) continue;
    int grade = gm ? gm->GetSkillGrade(turretIds[j]) : 0;
    grade = std::clamp(grade, 0, static_cast<int>(m_SprBacks.size()) - 1);
    back->sprite = m_SprBacks[static_cast<size_t>(grade)];
  }
}
