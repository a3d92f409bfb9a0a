#include "toolkit/widgets/shape.h"

#include "toolkit/widgets/shape_object.h"

namespace foyer {
namespace {

constexpr int kThickness = 2;

}  // namespace

CShape::CShape(CView* parent)
    : CWidgetBase(parent),
      line_(MakeWidget<CShapeObject>(GetFrameBody(), Figure::Bar, Orientation::Horizontal)->GetView()) {
  GetStyle().text_colors[Look::Normal] = kUnsetColor;
}

void CShape::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  const gfx::Color color = GetStyle().text_colors[Look::Normal];
  line_->SetColor(color == kUnsetColor ? theme::kText : color);
}

void CShape::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  line_->SetWidth(GetFrameBody()->GetWidth());
}

void CShape::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  line_->SetY(GetFrameBody()->GetHeight() / 2);
  line_->SetHeight(kThickness);
}

}  // namespace foyer
