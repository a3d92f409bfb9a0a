/*
 * Builds small trees inside a scrolling list and checks which lines show, where they lie and in
 * which order keys walk through them. Nodes nest by being added to another node's body, and all
 * report to owner_. Positions are counted in lines of kLine.
 */
#include "platform/base/format.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/tree_node_container.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using testing::SizeIs;

constexpr int kLine = CTreeNodeContainer::kLineHeight;

class TreeNode : public fake::WidgetTest {
 protected:
  CTreeNodeContainer* AddNode(CWidgetBase* parent, std::u16string_view title, bool expandable = false) {
    auto* node = Add<CTreeNodeContainer>(parent->GetBodyView(), Box(0, 0, 400, kLine),
                                         {style::AutoHeight(true), style::Focusable(true),
                                          style::FontSize(14), style::Expandable(expandable)});
    owner_.Own(WithText(node, title));
    return node;
  }

  static std::u16string FocusedTitle() { return *Focused()->GetData().text(); }
  // A title that repeats in the result means that the key no longer moved the focus.
  static std::vector<std::u16string> Walk(ScanCode key, int steps) {
    std::vector<std::u16string> titles;
    for (int i = 0; i < steps; ++i) {
      Press(key);
      titles.push_back(FocusedTitle());
    }
    return titles;
  }

  // Exactly ten lines are visible, which sets the distance of a page step.
  CVerticalListContainer* list_ = Add<CVerticalListContainer>(OpenDesktop(), Box(100, 100, 400, 10 * kLine));
};

TEST_F(TreeNode, ExpandsAndIsWalkedInTheOrderOfItsLines) {
  CTreeNodeContainer* cpu = AddNode(list_, u"CPU", true);
  SetState(AddNode(cpu, u"Greyed"), WidgetState::Disabled);
  CTreeNodeContainer* power = AddNode(cpu, u"Power", true);
  AddNode(power, u"Limit");
  const CTreeNodeContainer* boot = AddNode(list_, u"Boot");
  Focus(cpu);
  EXPECT_FALSE(Shows(u"Power"));

  Press(ScanCode::Right);
  Click({power->GetView()->GetAbsoluteX() + 10, power->GetView()->GetAbsoluteY() + 10});
  EXPECT_FALSE(Shows(u"Greyed"));
  EXPECT_EQ(boot->GetView()->GetY(), 3 * kLine);
  // Dividing by 20 turns a position into a level; Limit is two levels below Boot.
  EXPECT_EQ(FindText(u"Limit")->rect.left / 20, FindText(u"Boot")->rect.left / 20 + 2);
  EXPECT_THAT(Walk(ScanCode::Down, 3), ElementsAre(u"Limit", u"Boot", u"Boot"));
  EXPECT_THAT(Walk(ScanCode::Up, 4), ElementsAre(u"Limit", u"Power", u"CPU", u"CPU"));

  Press(ScanCode::Left);
  EXPECT_EQ(boot->GetView()->GetY(), kLine);
  EXPECT_THAT(Walk(ScanCode::Down, 1), ElementsAre(u"Boot"));
  EXPECT_EQ(StrayPixels(), kNone);

  Press(u'\r');
  Click({470, 100 + kLine + 10});
  Click({300, 100 + kLine + 10});
  // All three inputs aim at Boot's line, yet the whole test yields two activations.
  EXPECT_THAT(owner_.Take(WidgetEventCode::Activated), SizeIs(2));
}

TEST_F(TreeNode, PagesToBothEndsOfATreeThatWasExpandedAtOnce) {
  CTreeNodeContainer* root = AddNode(list_, u"Root", true);
  for (int i = 1; i < 25; ++i) AddNode(root, Format(u"Line %d", i));
  list_->GetView()->BroadcastEvent(ViewEvent::Expand);
  Settle();
  EXPECT_FALSE(root->IsFocused());

  // Nothing is focused yet, so the action goes straight to the focus scope and scrolls by a page.
  list_->GetView()->GetFocusScope()->OnKeyAction(UiAction::PageDown);
  EXPECT_EQ(list_->GetBodyView()->GetY(), -10 * kLine);
  EXPECT_THAT(Walk(ScanCode::PageDown, 2), ElementsAre(u"Line 24", u"Line 24"));
  EXPECT_THAT(Walk(ScanCode::PageUp, 3), ElementsAre(u"Line 5", u"Root", u"Root"));

  Press(ScanCode::PageDown);
  // Collapsing takes away the lines scrolled to, so the list must return to its top for Root to
  // show.
  list_->GetView()->BroadcastEvent(ViewEvent::Collapse);
  Settle();
  EXPECT_TRUE(Shows(u"Root"));
  EXPECT_EQ(list_->GetBodyView()->GetHeight(), kLine);
}

}  // namespace
}  // namespace foyer
