/*
 * Places the children of row, column and grid groups and sizes an object to its content. An
 * arranging pass filters the children, works out a size for each from its own rectangle or its
 * LayoutElement, turns the alignment into a start offset and hands top-down coordinates to Place,
 * which converts them to anchors and a pivot position. The preferred-size methods use the same
 * child filter and padding, so ContentSizeFitter asks for the extent that arranging would fill.
 * Children are gathered afresh on each call, so no list has to be kept up to date.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"

namespace eng {

// Child order is kept, as it decides the order of the slots. A skipped child takes no slot and no
// spacing, and its rectangle is left alone.
std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject()->children()) {
    if (!ch->activeSelf()) continue;
    auto* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* le = ch->GetComponent<LayoutElement>(); le && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Zero is a real preferred size here; only a negative value falls back to the child's own size,
// separately for each axis.
Vector2 LayoutGroup::ChildSize(RectTransform* c) {
  Vector2 s = c->size();
  if (auto* le = c->gameObject()->GetComponent<LayoutElement>()) {
    if (le->preferredWidth >= 0) s.x = le->preferredWidth;
    if (le->preferredHeight >= 0) s.y = le->preferredHeight;
  }
  return s;
}

// With both anchors on one point the size delta is the full size, whatever the parent measures.
// The y axis points up, so distances from the top become negative: x 10, yFromTop 20, size 100 by
// 40 and a centred pivot give the anchored position (60, -40).
void LayoutGroup::Place(RectTransform* c, float x, float yFromTop, float w, float h) {
  c->set_anchorMin({0, 1});
  c->set_anchorMax({0, 1});
  c->set_sizeDelta({w, h});
  Vector2 p = c->pivot();
  c->set_anchoredPosition({x + w * p.x, -yFromTop - h * (1 - p.y)});
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool vertical) {
  auto kids = Children();
  Vector2 own = RectTransform::Of(gameObject())->size();
  float innerW = own.x - padding.left - padding.right, innerH = own.y - padding.top - padding.bottom;
  // This includes padding and spacing, so the free space below is what remains of the whole
  // rectangle. When the children need more than there is, they start at the leading padding and
  // run over the far end.
  Vector2 need = PreferredAlong(vertical);
  int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float along = 0;
  float free = vertical ? own.y - need.y : own.x - need.x;
  if (free > 0) {
    int k = vertical ? row : col;
    along = k == 1 ? free * 0.5f : k == 2 ? free : 0;
  }
  float extra = 0;
  bool expand = vertical ? childForceExpandHeight : childForceExpandWidth;
  bool control = vertical ? childControlHeight : childControlWidth;
  // Growing the children uses up all the free space, so the alignment offset must go back to zero.
  // In a row 300 wide, three children of 80 with spacing 10 need 260, and each grows by 40 / 3.
  // The empty check prevents a division by zero.
  if (expand && control && free > 0 && !kids.empty()) {
    extra = free / static_cast<float>(kids.size());
    along = 0;
  }
  float pos = along;
  for (RectTransform* c : kids) {
    Vector2 s = ChildSize(c);
    if (vertical) {
      if (control) s.y += extra;
      // Across the column a child is stretched only when both width flags are set; otherwise it
      // keeps its width and is aligned by column.
      if (childControlWidth && childForceExpandWidth) s.x = innerW;
      float x = padding.left + (col == 1 ? (innerW - s.x) * 0.5f : col == 2 ? innerW - s.x : 0);
      Place(c, x, padding.top + pos, s.x, s.y);
      pos += s.y + spacing;
    } else {
      if (control) s.x += extra;
      if (childControlHeight && childForceExpandHeight) s.y = innerH;
      float y = padding.top + (row == 1 ? (innerH - s.y) * 0.5f : row == 2 ? innerH - s.y : 0);
      Place(c, padding.left + pos, y, s.x, s.y);
      pos += s.x + spacing;
    }
  }
}

// Sums the children along the main axis and takes the largest one across it.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredAlong(bool vertical) {
  auto kids = Children();
  float sum = 0, cross = 0;
  for (RectTransform* c : kids) {
    Vector2 s = ChildSize(c);
    sum += vertical ? s.y : s.x;
    cross = std::max(cross, vertical ? s.x : s.y);
  }
  // The count is unsigned, so subtracting one from an empty list would wrap round to a huge
  // number.
  if (kids.size() > 1) sum += spacing * static_cast<float>(kids.size() - 1);
  if (vertical) return {cross + padding.left + padding.right, sum + padding.top + padding.bottom};
  return {sum + padding.left + padding.right, cross + padding.top + padding.bottom};
}

// The result is at least 1, which Arrange and PreferredSize need because they divide by it.
int GridLayoutGroup::Columns() const {
  size_t n = Children().size();
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up so that the children fit in the given rows: 7 children in 3 rows give (7 + 2) / 3
    // = 3 columns.
    return std::max(1, static_cast<int>((n + rows - 1) / rows));
  }
  float w = RectTransform::Of(gameObject())->size().x - padding.left - padding.right;
  // The last column has no gap after it, so one spacing is added to the width first: 320 wide with
  // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
  return std::max(1, static_cast<int>(std::floor((w + spacing.x) / std::max(1.0f, cellSize.x + spacing.x))));
}

void GridLayoutGroup::Arrange() {
  auto kids = Children();
  int cols = Columns();
  float rowW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  float innerW = RectTransform::Of(gameObject())->size().x - padding.left - padding.right;
  int col = static_cast<int>(childAlignment) % 3;
  // The block of full columns is aligned as one, so a short last row starts at the block's left
  // edge. Rows start at the top padding whatever the vertical alignment.
  float x0 = padding.left + (col == 1 ? (innerW - rowW) * 0.5f : col == 2 ? innerW - rowW : 0);
  for (size_t i = 0; i < kids.size(); ++i) {
    int cx = static_cast<int>(i) % cols, cy = static_cast<int>(i) / cols;
    Place(kids[i], x0 + static_cast<float>(cx) * (cellSize.x + spacing.x),
          padding.top + static_cast<float>(cy) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

Vector2 GridLayoutGroup::PreferredSize() {
  size_t n = Children().size();
  int cols = Columns();
  // A partly filled row counts as a whole one, so 7 children in 3 columns take 3 rows. With no
  // children the height is the padding alone, while the width still covers the columns.
  int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
  float w = static_cast<float>(cols) * cellSize.x + static_cast<float>(std::max(0, cols - 1)) * spacing.x;
  float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void ContentSizeFitter::Fit() {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt) return;
  Vector2 want{};
  // A layout group takes precedence over a graphic on the same object. With neither, the rectangle
  // is left as it is.
  if (auto* g = GetComponent<LayoutGroup>())
    want = g->PreferredSize();
  else if (auto* gr = GetComponent<Graphic>())
    want = gr->PreferredSize();
  else
    return;
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

}  // namespace eng
