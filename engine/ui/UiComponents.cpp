// The layout names and fields of the engine's own components.
#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "engine/ui/UiParticleEmitter.h"

namespace eng {

namespace {
// Reads the fields of the Graphic base, so that images, texts and particle emitters accept the
// same two names.
void ReadGraphic(Graphic& g, LayoutReader& r) {
  r.Field("color", g.color);
  r.Field("raycastTarget", g.raycastTarget);
}

// One table serves both the alignment of a text and the childAlignment of the layout groups, which
// keeps the accepted spellings the same.
const std::initializer_list<std::pair<const char*, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

// Reads into a local list first, so a list of the wrong length reports an error and leaves p as it
// was. An empty list counts as not given and keeps the defaults silently. For example, [10, 20, 5,
// 0] means 10 on the left, 20 on the right, 5 at the top and 0 at the bottom.
void ReadPadding(RectOffset& p, LayoutReader& r) {
  std::vector<float> v;
  r.Field("padding", v);  // [left, right, top, bottom]
  if (v.size() == 4)
    p = {v[0], v[1], v[2], v[3]};
  else if (!v.empty())
    r.Error("'padding' needs [left, right, top, bottom]");
}

// Takes the common base of the horizontal and vertical groups, so one reader serves both
// registrations and a field added here reaches both.
void ReadLine(HorizontalOrVerticalLayoutGroup& g, LayoutReader& r) {
  ReadPadding(g.padding, r);
  r.Enum("childAlignment", g.childAlignment, kAnchors);
  r.Field("spacing", g.spacing);
  r.Field("childControlWidth", g.childControlWidth);
  r.Field("childControlHeight", g.childControlHeight);
  r.Field("childForceExpandWidth", g.childForceExpandWidth);
  r.Field("childForceExpandHeight", g.childForceExpandHeight);
}
}  // namespace

// Pairs each name with a component type and, where it has settings, a reader that fills them. A
// reader's calls run in the order written, which matters where a later step uses an earlier
// result, as nativeSize does with the sprite. The strings are what layout data must spell, so
// renaming one breaks the layouts that use it.
void RegisterUiComponents() {
  // Registered without a reader, so no fields are read for it here.
  LayoutRegistry::Register<RectTransform>("RectTransform");
  LayoutRegistry::Register<Canvas>("Canvas",
                                   [](Canvas& c, LayoutReader& r) { r.Field("sortingOrder", c.sortingOrder); });
  LayoutRegistry::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, LayoutReader& r) {
    r.Field("referenceResolution", c.referenceResolution);
    // The list maps each accepted spelling to its mode; a mode added to the enum has to be added
    // here too before layouts can name it.
    r.Enum("screenMatchMode", c.screenMatchMode,
           {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
            {"Expand", CanvasScaler::ScreenMatchMode::Expand},
            {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    r.Field("matchWidthOrHeight", c.matchWidthOrHeight);
  });
  LayoutRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, LayoutReader& r) {
    r.Field("alpha", c.alpha);
    r.Field("interactable", c.interactable);
    r.Field("blocksRaycasts", c.blocksRaycasts);
  });
  LayoutRegistry::Register<Image>("Image", [](Image& i, LayoutReader& r) {
    ReadGraphic(i, r);
    // Must come before the nativeSize step below, which takes its size from this sprite.
    r.Sprite("sprite", i.sprite);
    r.Enum("imageType", i.type,
           {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}});
    r.Enum("fillMethod", i.fillMethod,
           {{"Horizontal", Image::FillMethod::Horizontal},
            {"Vertical", Image::FillMethod::Vertical},
            {"Radial360", Image::FillMethod::Radial360}});
    r.Field("fillOrigin", i.fillOrigin);
    r.Field("fillAmount", i.fillAmount);
    r.Field("fillClockwise", i.fillClockwise);
    r.Field("preserveAspect", i.preserveAspect);
    r.Field("fillCenter", i.fillCenter);
    // This is an instruction to the loader and not a field of Image. The sprite's size is copied
    // into the rectangle once, so changing the sprite later does not resize it through this
    // setting.
    bool native = false;
    r.Field("nativeSize", native);
    if (native) {
      if (i.sprite) {
        RectTransform* rt = RectTransform::Ensure(r.gameObject());
        rt->set_sizeDelta(i.sprite->size());
      } else {
        r.Error("'nativeSize' needs a sprite");
      }
    }
  });
  LayoutRegistry::Register<Text>("Text", [](Text& t, LayoutReader& r) {
    ReadGraphic(t, r);
    // The text sits behind a setter, so it goes through a local. Starting from the current text
    // means that a layout without the field sets the same text again.
    std::string s = t.text();
    r.Field("text", s);
    t.set_text(s);
    FontPtr f;
    r.Font("font", f);
    // Without a font from the layout the setter is not called, so the component keeps the font
    // choice it already has.
    if (f) t.set_font(f);
    r.Field("fontSize", t.fontSize);
    r.Enum("alignment", t.alignment, kAnchors);
    // These three layout names are shorter than the members they fill: bestFit, minSize and
    // maxSize set the resizeText members. The two sizes matter only when best fit is on.
    r.Field("bestFit", t.resizeTextForBestFit);
    r.Field("minSize", t.resizeTextMinSize);
    r.Field("maxSize", t.resizeTextMaxSize);
    r.Field("lineSpacing", t.lineSpacing);
    r.Enum("horizontalOverflow", t.horizontalOverflow,
           {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}});
    r.Enum("verticalOverflow", t.verticalOverflow,
           {{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}});
  });
  LayoutRegistry::Register<Mask>("Mask",
                                 [](Mask& m, LayoutReader& r) { r.Field("showMaskGraphic", m.showMaskGraphic); });
  // Has no settings to read: the mere presence of an enabled one makes UiSystem clip the children
  // to the rectangle.
  LayoutRegistry::Register<RectMask2D>("RectMask2D");
  LayoutRegistry::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, LayoutReader& r) {
    r.Field("ignoreLayout", e.ignoreLayout);
    r.Field("preferredWidth", e.preferredWidth);
    r.Field("preferredHeight", e.preferredHeight);
    r.Field("flexibleWidth", e.flexibleWidth);
    r.Field("flexibleHeight", e.flexibleHeight);
  });
  LayoutRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                                [](VerticalLayoutGroup& g, LayoutReader& r) { ReadLine(g, r); });
  LayoutRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                                  [](HorizontalLayoutGroup& g, LayoutReader& r) { ReadLine(g, r); });
  // The grid reads its padding and alignment itself, since ReadLine accepts only the horizontal
  // and vertical groups.
  LayoutRegistry::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, LayoutReader& r) {
    ReadPadding(g.padding, r);
    r.Enum("childAlignment", g.childAlignment, kAnchors);
    r.Field("cellSize", g.cellSize);
    r.Field("spacing", g.spacing);
    r.Enum("constraint", g.constraint,
           {{"Flexible", GridLayoutGroup::Constraint::Flexible},
            {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
            {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    r.Field("constraintCount", g.constraintCount);
  });
  LayoutRegistry::Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, LayoutReader& r) {
    // Both axes take the same mode names, so they share one list; each axis is still set on its
    // own.
    std::initializer_list<std::pair<const char*, ContentSizeFitter::FitMode>> modes = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    r.Enum("horizontalFit", f.horizontalFit, modes);
    r.Enum("verticalFit", f.verticalFit, modes);
  });
  LayoutRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, LayoutReader& r) {
    // The content and viewport are read as references to other parts of the layout and not as
    // plain values like the settings after them.
    r.Ref("content", s.content);
    r.Ref("viewport", s.viewport);
    r.Field("horizontal", s.horizontal);
    r.Field("vertical", s.vertical);
    r.Enum("movementType", s.movementType,
           {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
            {"Elastic", ScrollRect::MovementType::Elastic},
            {"Clamped", ScrollRect::MovementType::Clamped}});
    r.Field("elasticity", s.elasticity);
    r.Field("inertia", s.inertia);
    r.Field("decelerationRate", s.decelerationRate);
  });
  LayoutRegistry::Register<InputField>("InputField", [](InputField& f, LayoutReader& r) {
    r.Ref("textComponent", f.textComponent);
    r.Ref("placeholder", f.placeholder);
    r.Field("characterLimit", f.characterLimit);
    r.Field("interactable", f.interactable);
    // The text is applied last, when the character limit has already been read. An empty or absent
    // text makes no call to set_text, so the field keeps what it has.
    std::string t;
    r.Field("text", t);
    if (!t.empty()) f.set_text(t);
  });
  LayoutRegistry::Register<Button>("Button", [](Button& b, LayoutReader& r) {
    r.Field("interactable", b.interactable);
    r.Ref("target", b.target);
    // Read as plain text; nothing here checks that the target answers to it.
    r.Field("method", b.method);
    r.Ref("targetGraphic", b.targetGraphic);
    r.Field("pressedTint", b.pressedTint);
  });
  // Start acts on playOnAwake and Play on burst, so these values have to be in place before the
  // component starts. The shared color read by ReadGraphic does not replace startColor and
  // endColor: Draw multiplies it with the blend of the two.
  LayoutRegistry::Register<UiParticleEmitter>("UiParticleEmitter", [](UiParticleEmitter& p, LayoutReader& r) {
    ReadGraphic(p, r);
    r.Sprite("sprite", p.sprite);
    r.Field("rate", p.rate);
    r.Field("burst", p.burst);
    r.Field("lifetime", p.lifetime);
    r.Field("speedMin", p.speedMin);
    r.Field("speedMax", p.speedMax);
    r.Field("angle", p.angle);
    r.Field("spread", p.spread);
    r.Field("gravity", p.gravity);
    r.Field("startSize", p.startSize);
    r.Field("endSize", p.endSize);
    r.Field("startColor", p.startColor);
    r.Field("endColor", p.endColor);
    r.Field("playOnAwake", p.playOnAwake);
    r.Field("loop", p.loop);
    r.Field("duration", p.duration);
    r.Field("useUnscaledTime", p.useUnscaledTime);
    r.Field("maxParticles", p.maxParticles);
  });
  LayoutRegistry::Register<AudioSource>("AudioSource", [](AudioSource& a, LayoutReader& r) {
    r.Clip("clip", a.clip);
    r.Field("volume", a.volume);
    r.Field("loop", a.loop);
    r.Field("playOnAwake", a.playOnAwake);
    // Mute goes through its setter, and the local starts as false, so a layout without the field
    // actively unmutes the source. This differs from the text above, which starts from the
    // component's current value.
    bool m = false;
    r.Field("mute", m);
    a.set_mute(m);
  });
  LayoutRegistry::Register<RecyclingList>("RecyclingList", [](RecyclingList& l, LayoutReader& r) {
    // The item to repeat is a reference, while the count and scale are plain values.
    r.Ref("itemBase", l.itemBase);
    r.Field("instantiateItemCount", l.instantiateItemCount);
    r.Field("itemScale", l.itemScale);
  });
  // UiAnimation brings its own registration, because its clips are nested lists of tracks and keys
  // that its reader walks as raw JSON.
  RegisterUiAnimation();
}

}  // namespace eng
