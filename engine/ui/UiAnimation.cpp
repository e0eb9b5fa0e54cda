/*
 * Plays keyframe clips by writing blended values straight onto an object and the children its
 * tracks name. Play picks a clip by index and shows its first frame at once; Update then moves the
 * time on and hands the clip to Apply, which Sample also uses without touching the playback state.
 * current_ indexes into clips and is -1 when nothing plays, so clips must not be shrunk or
 * reordered while one runs. RegisterUiAnimation loads the clips from layout JSON and sorts their
 * keys by time, an order that Apply relies on.
 */
#include "engine/ui/UiAnimation.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// The first clip with the name wins. An unknown name returns false and leaves a clip that is
// already running untouched.
bool UiAnimation::Play(const std::string& name) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) {
      current_ = static_cast<int>(i);
      time_ = 0;
      Apply(clips[i], 0);
      return true;
    }
  return false;
}

// The object keeps the pose that was applied last; nothing is put back.
void UiAnimation::Stop() { current_ = -1; }

bool UiAnimation::IsPlaying(const std::string& name) const {
  return current_ >= 0 && clips[static_cast<size_t>(current_)].name == name;
}

// Applies each clip of that name in list order, so among duplicates the last one decides a shared
// property, while Play would take the first.
void UiAnimation::Sample(const std::string& name, float time) {
  for (auto& c : clips)
    if (c.name == name) Apply(c, time);
}

// The test of current_ keeps a clip that was started by a call to Play before Start ran.
void UiAnimation::Start() {
  if (playAutomatically && !defaultClip.empty() && current_ < 0) Play(defaultClip);
}

void UiAnimation::Update() {
  if (current_ < 0) return;
  const Clip& c = clips[static_cast<size_t>(current_)];
  time_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (time_ >= c.length) {
    // Wrapping keeps the overshoot: with length 1, a time of 2.25 becomes 0.25. A length of zero
    // must not enter this loop, since subtracting it would never end, so such a clip finishes
    // below even when it loops.
    if (c.loop && c.length > 0) {
      while (time_ >= c.length) time_ -= c.length;
    } else {
      // A long frame can jump past the end, so the pose at exactly the clip's length is applied
      // before playback stops.
      Apply(c, c.length);
      current_ = -1;
      return;
    }
  }
  Apply(c, time_);
}

void UiAnimation::Apply(const Clip& c, float t) {
  for (const Track& tr : c.tracks) {
    if (tr.keys.empty()) continue;
    GameObject* go = tr.path.empty() || tr.path == "." ? gameObject() : gameObject()->Find(tr.path);
    if (!go) continue;
    // Finds the last key at or before t. With keys at 0, 0.5 and 1, a time of 0.7 gives k = 1;
    // before the first key, k stays 0 and that key's values are shown.
    size_t k = 0;
    while (k + 1 < tr.keys.size() && tr.keys[k + 1].time <= t) ++k;
    const Key& a = tr.keys[k];
    const Key& b = k + 1 < tr.keys.size() ? tr.keys[k + 1] : a;
    // With keys at 0.5 and 1.0, a time of 0.7 gives 0.2 / 0.5 = 0.4. After the last key, b is a,
    // and the test on the times then avoids a division by zero and holds the value.
    float f = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.0f, 1.0f) : 0.0f;
    if (t < a.time) f = 0;
    float v[3];
    for (int i = 0; i < 3; ++i) v[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
    switch (tr.property) {
      case Property::Position:
        if (auto* rt = go->GetComponent<RectTransform>())
          rt->set_anchoredPosition({v[0], v[1]});
        else
          go->transform().localPosition = {v[0], v[1], go->transform().localPosition->z};
        break;
      case Property::Scale:
        go->transform().localScale = {v[0], v[1], 1};
        break;
      case Property::Rotation:
        go->transform().localRotation = v[0];
        break;
      case Property::Alpha:
        // Fades the graphics on this object only; those on its children need tracks of their own.
        for (auto* g : go->GetComponents<Graphic>()) g->color.a = v[0];
        break;
      case Property::Sprite:
        // Taken from key a unblended, so a key without a sprite clears the picture.
        if (auto* img = go->GetComponent<Image>()) img->sprite = a.sprite;
        break;
      case Property::Active:
        // Reads the key itself and not the blended v, which would be nonzero partway from 0 to 1
        // and switch the object on early.
        go->SetActive(a.v[0] != 0);
        break;
    }
  }
}

void RegisterUiAnimation() {
  LayoutRegistry::Register<UiAnimation>("UiAnimation", [](UiAnimation& a, LayoutReader& r) {
    r.Field("defaultClip", a.defaultClip);
    r.Field("playAutomatically", a.playAutomatically);
    r.Field("useUnscaledTime", a.useUnscaledTime);
    const nlohmann::json* clips = r.Raw("clips");
    if (!clips) return;
    if (!clips->is_array()) {
      r.Error("'clips' must be a list");
      return;
    }
    static const std::pair<const char*, UiAnimation::Property> props[] = {
        {"position", UiAnimation::Property::Position}, {"scale", UiAnimation::Property::Scale},
        {"rotation", UiAnimation::Property::Rotation}, {"alpha", UiAnimation::Property::Alpha},
        {"sprite", UiAnimation::Property::Sprite},     {"active", UiAnimation::Property::Active}};
    for (auto& cj : *clips) {
      UiAnimation::Clip c;
      c.name = cj.value("name", "");
      c.length = cj.value("length", 1.0f);
      c.loop = cj.value("loop", false);
      for (auto& tj : cj.value("tracks", nlohmann::json::array())) {
        UiAnimation::Track t;
        t.path = tj.value("path", ".");
        std::string prop = tj.value("property", "");
        auto it = std::find_if(std::begin(props), std::end(props), [&](auto& p) { return prop == p.first; });
        if (it == std::end(props)) {
          r.Error("clip '" + c.name + "': unknown property '" + prop + "'");
          // Only this track is dropped; the clip's other tracks still load.
          continue;
        }
        t.property = it->second;
        // A key is [time, values...] or, for sprites, [time, {"sprite": path}].
        for (auto& kj : tj.value("keys", nlohmann::json::array())) {
          if (!kj.is_array() || kj.empty() || !kj[0].is_number()) {
            r.Error("clip '" + c.name + "': a key is [time, values...]");
            continue;
          }
          UiAnimation::Key k;
          k.time = kj[0].get<float>();
          // Takes up to three values and leaves missing ones at 0: [0.5, 10, 20] becomes time 0.5
          // with v = {10, 20, 0}.
          for (size_t i = 1; i < kj.size() && i <= 3; ++i) {
            if (kj[i].is_number())
              k.v[i - 1] = kj[i].get<float>();
            else if (kj[i].is_boolean())
              k.v[i - 1] = kj[i].get<bool>() ? 1.0f : 0.0f;
            else if (kj[i].is_object() && kj[i].contains("sprite") && kj[i]["sprite"].is_string()) {
              std::string path = kj[i]["sprite"].get<std::string>();
              k.sprite = SpriteCache::Load(path);
              if (!k.sprite) r.Error("clip '" + c.name + "': sprite '" + path + "' not found");
            }
          }
          t.keys.push_back(k);
        }
        // Apply searches forward and stops at the first later key, so the keys must ascend
        // whatever order the layout lists them in.
        std::sort(t.keys.begin(), t.keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
        c.tracks.push_back(std::move(t));
      }
      a.clips.push_back(std::move(c));
    }
  });
}

}  // namespace eng
