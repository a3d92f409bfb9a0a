// Pages of engine rows, built, bound and shown as setup shows them, and driven by keys.
#pragma once

#include <memory>
#include <string_view>

#include "engine/forms/conditions.h"
#include "engine/forms/control_values.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/setup_state.h"
#include "tests/support/gui/gui_test.h"
#include "toolkit/app/application.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/theme.h"

namespace foyer {

// The page container and its list of rows.
enum class TestPageElement : uint32_t { Page, Rows };
void ElementBlock(TestPageElement);

using style::BackgroundColor;
using style::FontSize;
using style::Height;
using style::TextColor;
using style::Width;
using style::X;
using style::Y;

// Rows in a column: the prompt on the left, the value on the right.
inline constexpr StyleRecord kTestSheet[] = {
    Style(TestPageElement::Page, X(0)),
    Style(TestPageElement::Page, Y(0)),
    Style(TestPageElement::Page, Width(1024)),
    Style(TestPageElement::Page, Height(768)),
    Style(TestPageElement::Page, BackgroundColor(theme::kPanel)),
    Style(TestPageElement::Rows, X(40)),
    Style(TestPageElement::Rows, Y(40)),
    Style(TestPageElement::Rows, Width(944)),
    Style(TestPageElement::Rows, Height(690)),
    Style(RowElement::ItemRow, Width(944)),
    Style(RowElement::ItemRow, Height(36)),
    Style(RowElement::RowTitle, Width(460)),
    Style(RowElement::RowTitle, Height(36)),
    Style(RowElement::RowTitle, TextColor(theme::kText)),
    Style(RowElement::RowTitle, TextColor(Look::Disabled, theme::kDisabledText)),
    Style(RowElement::SubtitleRow, Width(460)),
    Style(RowElement::SubtitleRow, Height(36)),
    Style(RowElement::SubtitleRow, TextColor(theme::kAccent)),
    Style(RowElement::TextRow, Width(460)),
    Style(RowElement::TextRow, Height(36)),
    Style(RowElement::TextRow, TextColor(theme::kText)),
    Style(RowElement::TextValue, X(480)),
    Style(RowElement::TextValue, Width(440)),
    Style(RowElement::TextValue, Height(36)),
    Style(RowElement::TextValue, TextColor(theme::kText)),
    Style(RowElement::OneOfTitle, Width(460)),
    Style(RowElement::OneOfTitle, Height(36)),
    Style(RowElement::OneOfTitle, TextColor(theme::kText)),
    Style(RowElement::OneOfTitle, TextColor(Look::Disabled, theme::kDisabledText)),
    Style(RowElement::OneOfValue, X(480)),
    Style(RowElement::OneOfValue, Width(300)),
    Style(RowElement::OneOfValue, Height(32)),
    Style(RowElement::CheckboxTitle, Width(460)),
    Style(RowElement::CheckboxTitle, Height(36)),
    Style(RowElement::CheckboxTitle, TextColor(theme::kText)),
    Style(RowElement::CheckboxValue, X(480)),
    Style(RowElement::CheckboxValue, Width(60)),
    Style(RowElement::CheckboxValue, Height(28)),
    Style(RowElement::EditValue, X(480)),
    Style(RowElement::EditValue, Width(160)),
    Style(RowElement::EditValue, Height(32)),
    Style(RowElement::LinkRow, Width(900)),
    Style(RowElement::LinkRow, Height(36)),
    Style(RowElement::LinkRow, TextColor(theme::kText)),
    Style(RowElement::LinkRow, TextColor(Look::Focused, theme::kAccent)),
};

// Shares what tests of engine rows need: Show builds and activates a page, Row finds a node on it
// by prompt, Focus puts the keys on that node, and Value reads what its question holds. Show must
// come first, as Row searches the tree that it leaves in page_.
class EnginePageTest : public fake::GuiTest {
 protected:
  // Runs after a derived fixture's TearDown and before the base fixture's destructor. The borrowed
  // pointers are cleared first and the tree they point into is freed after them; the sheet and row
  // builder are reset so that the next test does not inherit them.
  ~EnginePageTest() override {
    CurrentRun().gCurrentPageRoot = nullptr;
    CurrentRun().gCurrentTab = nullptr;
    gShownTree = nullptr;
    gLastShownDescriptor = nullptr;
    CurrentRun().gAdvancedFrameRoot.reset();
    gPageRowsSheet = {};
    gPageRowBuilder = nullptr;
  }

  // The rows of `page` in a page container that stands for the Advanced frame, shown and current. Templates
  // are replicated, as the frame does.
  GuiNode& Show(PageRecord& page) {
    gPageRowBuilder = nullptr;
    // Assigning a new root destroys the previous one, so references that Row returned for an
    // earlier page end here. The run owns the tree, and page_ merely borrows it.
    CurrentRun().gAdvancedFrameRoot = std::make_unique<GuiNode>();
    page_ = CurrentRun().gAdvancedFrameRoot.get();
    page_->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::FrameRoot);
    // The descriptor carries the page number and form id of the record, which tie this container
    // to the page whose rows it holds.
    page_->descriptor->page = page.number;
    page_->descriptor->form_id = page.form_id;
    page_->widget_type = WidgetType::PageContainer;
    page_->element_id = TestPageElement::Page;
    page_->wants_events = true;
    auto rows = std::make_unique<GuiNode>();
    rows->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::PageRowList);
    rows->widget_type = WidgetType::VerticalList;
    rows->element_id = TestPageElement::Rows;
    // The list is reached through the returned reference from here on, because rows has given up
    // its node in the move.
    GuiNode& list = AppendChildNode(*page_, std::move(rows));
    for (ControlRecord* control : page.controls) {
      // A control whose condition compares with the template value is a pattern and gets no row of
      // its own; its copies are appended to the list instead. Controls are taken in page order, so
      // copies stand where their template stood among the other rows.
      if (GetConditionCompareValue(*control) == kTemplateCompareValue) {
        // A fresh cursor for each template starts at the list itself, so no position is carried
        // over from the template before.
        GuiNode* cursor = &list;
        ReplicateTemplateControl(cursor, *control, ReplicaMode::Append);
      } else {
        BuildEngineItemRow(list, *control);
      }
    }
    // The sheet is kept in the global besides being applied to the rows built above. Styling comes
    // before the activation, so the first widgets already have their sizes and colours.
    gPageRowsSheet = kTestSheet;
    ApplyStyleSheet(*page_, kTestSheet);
    // The container serves as both page root and current tab, since this page has no tabs. Both
    // are set before the activation so that code looking for the current page finds this one.
    CurrentRun().gCurrentPageRoot = page_;
    CurrentRun().gCurrentTab = page_;
    ActivatePage(page_, nullptr);
    Settle();
    return *page_;
  }

  // The node of the row of that prompt that shows `kind`.
  GuiNode& Row(std::u16string_view prompt, ElementKind kind = ElementKind::RowValue) {
    GuiNode* found = nullptr;
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    const auto search = [&](const auto& self, GuiNode& node) -> void {
      if (found) return;
      const GuiNodeDescriptor* descriptor = node.descriptor.get();
      if (descriptor && descriptor->IsEngineItem() && descriptor->kind == kind && descriptor->control &&
          HiiText(descriptor->control->hii_handle, descriptor->control->prompt) == prompt)
        found = &node;
      for (const auto& child : node.children) self(self, *child);
    };
    search(search, *page_);
    Require(found, "the page has no such row");
    return *found;
  }

  // The node needs a widget by now, so call this after Show has activated the page.
  static void Focus(const GuiNode& node) {
    GetGuiApplication().SetFocusView(node.view.get());
    Settle();
  }

  // Reads the number from the question's storage and not from the screen, so a test can tell a
  // value that was read from one that was also drawn. The node must have a control, as one
  // returned by Row does.
  static uint64_t Value(const GuiNode& node) {
    const std::optional<QuestionSlice> slice = GetControlStorage(*node.descriptor->control);
    Require(slice.has_value(), "the row has no storage");
    return *ReadQuestionNumber(slice->variable, slice->offset, slice->width);
  }

  // Null until Show has run, and borrowed from gAdvancedFrameRoot.
  GuiNode* page_ = nullptr;
};

}  // namespace foyer
