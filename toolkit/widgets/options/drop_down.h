#pragma once

#include <optional>

#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/options/option_list.h"

namespace foyer {

// A box that shows the chosen entry of its OptionData, and opens a list of them all. It reports Activated
// with the index of a new choice, which it shows once that is handed back through SetData. Options with a
// status tag turn it into a read-out. The style's images are those of the open button, which is a chevron
// without them.
//
// The list exists only while it is open, so that a page of many drop-downs is cheap. It then floats above
// the whole page, where nothing clips it and no row has to leave its place for it.
class CDropDown final : public CWidgetBase {
 public:
  explicit CDropDown(CView* parent);
  ~CDropDown() override;

  CTextLabel* GetLabel() { return &Label(); }
  CView* GetBodyView() override { return Label().GetView(); }
  // Null while it is closed.
  COptionList* GetList() const;
  bool IsOpen() const { return list_view_ != nullptr; }
  // Timed refreshes wait from the one to the other.
  void Open();
  void Close();

  void ApplyProperties(PropertyList properties) override;
  void SetUserData(ValueDetails details) override;
  void SetData(BoundValue value) override;
  void SetState(WidgetState state) override;
  void UpdateAppearance() override;

  void Paint(gfx::Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnDrop(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnFocusLost() override;
  void OnEvent(ViewEvent /*event*/) override {}
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  // The label is made when the box is first painted, or asked for: a row never seen makes none.
  CTextLabel& Label();
  void PlaceLabel();
  // In the coordinates of the drop-down's view.
  gfx::Rect GetButtonBounds() const;
  void PaintChevron(gfx::Canvas& canvas) const;
  void ShowChoice();
  void Step(UiAction action);

  CView* FindListHost() const;
  void PlaceList();
  void RemoveList();
  void OnListEvent(const WidgetEvent& event);

  // What the label is to be given once it is made.
  struct LabelSettings {
    std::u16string text;
    gfx::Color color = theme::kWidgetText;
    int x = 0;
    int font_size = 0;
    std::optional<Guid> font;
    std::optional<Alignment> v_align;
    std::optional<int> right_inset;
  };

  CTextLabel* label_ = nullptr;
  LabelSettings label_settings_;
  RefPtr<CView> list_view_;
  WeakPtr<CView> list_host_;
  OptionColors list_colors_;
  int button_width_;
  int button_height_;
  bool keep_inside_ = true;
  bool applying_properties_ = false;  // the label is placed once, at the end

  size_t choice_ = 0;
  bool shows_status_ = false;
  // What a tag of the shown text puts in place of the style's.
  gfx::Color tag_color_ = kUnsetColor;
  gfx::Color tag_fill_ = kUnsetColor;
};

}  // namespace foyer
