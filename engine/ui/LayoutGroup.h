#pragma once
#include "engine/object/Component.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// What a child asks of the layout group that places it.
class LayoutElement : public Component {
  ENG_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1, preferredHeight = -1;  // -1: the child's own size
  float flexibleWidth = -1, flexibleHeight = -1;
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children in child order. Children get anchors at the top left and their
// rectangles from the group, once a frame before drawing (and on demand with Arrange).
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  virtual void Arrange() = 0;
  // The size the children need (for a content size fitter).
  virtual Vector2 PreferredSize() = 0;

 protected:
  std::vector<RectTransform*> Children() const;
  static Vector2 ChildSize(RectTransform* c);
  static void Place(RectTransform* c, float x, float yFromTop, float w, float h);
};

// A row (horizontal) or a column (vertical) with spacing between the children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;

 protected:
  void ArrangeAlong(bool vertical);
  Vector2 PreferredAlong(bool vertical);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(VerticalLayoutGroup)
 public:
  void Arrange() override { ArrangeAlong(true); }
  Vector2 PreferredSize() override { return PreferredAlong(true); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(HorizontalLayoutGroup)
 public:
  void Arrange() override { ArrangeAlong(false); }
  Vector2 PreferredSize() override { return PreferredAlong(false); }
};

// Cells of one size in rows from the top left; a fixed column count or as many as fit.
class GridLayoutGroup : public LayoutGroup {
  ENG_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void Arrange() override;
  Vector2 PreferredSize() override;

 private:
  int Columns() const;
};

// Sizes its own rectangle to what its layout group (or graphic) would like.
class ContentSizeFitter : public Component {
  ENG_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();
};

}  // namespace eng
