#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "toolkit/containers/flow/packed_flow_layout.h"
#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/buttons/option_row_button.h"

namespace foyer {

// The base of the date and the time picker. Closed, it shows its bound value as a text. Enter opens three
// columns of numbers in its place, with arrows and the buttons Set and Cancel.
//
// It reports Timer with EventDetail::PickerOpened and PickerClosed, and before closing Activated: with the
// new value for Set, and with none for Cancel. It grows when it opens, and shrinks at the next SetData.
class CPicker : public CWidgetBase {
 public:
  bool IsOpen() const { return open_; }
  CView* GetBodyView() override { return title_->GetView(); }

  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& /*event*/) override {}
  void OnPointerOver(const PointerEvent& /*event*/) override {}
  void OnPointerLeave(const PointerEvent& /*event*/) override {}
  void OnDrop(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnEvent(ViewEvent event) override;
  void OnWidthChanged() override;

 protected:
  static constexpr size_t kColumnCount = 3;
  using Numbers = std::array<int, kColumnCount>;

  struct Column {
    int lowest;
    int highest;
    std::u16string_view format;
  };

  explicit CPicker(CView* parent);

  // A column's range may depend on the other numbers.
  virtual Column DescribeColumn(size_t index, const Numbers& numbers) const = 0;
  virtual Numbers Load(const efi::Time& time) const = 0;
  // Writes the fields of the columns, and no others.
  virtual void Store(const Numbers& numbers, efi::Time& time) const = 0;

 private:
  // The columns are made when the picker opens, since most pickers never do.
  void BuildColumns();
  COptionRowButton* AddButton(int width, int height, const PerLook<ImageRef>& images,
                              std::function<void()> action);
  COptionRowButton* AddTextButton(std::u16string_view title, int width, const PerLook<ImageRef>& images,
                                  std::function<void()> action);
  std::vector<CView*> GetFocusViews() const;
  void ShowTitle();
  void ShowColumns();

  void Open();
  void Close();
  void Commit();
  bool OnKeyWhileOpen(UiAction action);
  void SelectColumn(size_t index);
  void Turn(size_t index, bool up);

  CTextLabel* title_;
  PerLook<ImageRef> up_images_;
  PerLook<ImageRef> down_images_;
  PerLook<ImageRef> set_images_;
  PerLook<ImageRef> cancel_images_;
  int column_width_;
  int column_height_;
  int least_open_height_ = 0;

  // These are valid only while it is open.
  bool open_ = false;
  CView* columns_ = nullptr;
  std::array<CTextLabel*, kColumnCount> labels_{};
  COptionRowButton* set_button_ = nullptr;
  COptionRowButton* cancel_button_ = nullptr;
  Numbers numbers_{};
  size_t selected_ = 0;
};

}  // namespace foyer
