// The node trees: their search, the sheets that style them, and how activation and the dirty levels bring
// their widgets up.
#include <memory>

#include "frontend/nodes/gui_node.h"
#include "frontend/nodes/style_sheet.h"
#include "tests/support/gui/gui_test.h"
#include "toolkit/app/application.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/theme.h"

namespace foyer {
namespace {

// Unstyled has no group in the sheet.
enum class Element : uint32_t { Page, Panel, Entry, Button, NoWidget, Unstyled };
// Has an empty body and no caller in this file. It has internal linkage, so without
// [[maybe_unused]] the compiler may warn about it; the same goes for RoleBlock below.
[[maybe_unused]] void ElementBlock(Element) {}
enum class Role : uint32_t { Page, Panel, Entry, Button, NoWidget };
[[maybe_unused]] void RoleBlock(Role) {}

using style::Height;
using style::Width;
using style::X;
using style::Y;

// The first group of an id counts; a second one of the same id is not read.
constexpr StyleRecord kSheet[] = {
    Style(Element::Page, X(0)),
    Style(Element::Page, Y(0)),
    Style(Element::Page, Width(1024)),
    Style(Element::Page, Height(768)),
    Style(Element::Page, style::BackgroundColor(theme::kPanel)),
    Style(Element::Panel, X(40)),
    Style(Element::Panel, Y(40)),
    Style(Element::Panel, Width(600)),
    Style(Element::Panel, Height(300)),
    Style(Element::Entry, Width(300)),
    Style(Element::Entry, Height(30)),
    Style(Element::Button, Y(60)),
    Style(Element::Button, Width(130)),
    Style(Element::Button, Height(35)),
    Style(Element::Entry, Width(10)),
};

// A page with a panel that holds a text, a button and a node of a type that makes no widget.
std::unique_ptr<GuiNode> BuildPage() {
  // Each row names its parent by role, and the parent's row stands before those of its children.
  // Page names no parent and becomes the root, with Panel under it and the other three under
  // Panel.
  const GuiNodeTemplate table[] = {
      {.role = Role::Page, .widget = WidgetType::PageContainer, .element = Element::Page},
      {.role = Role::Panel,
       .parent = Role::Page,
       .widget = WidgetType::PageContainer,
       .element = Element::Panel},
      {.role = Role::Entry,
       .parent = Role::Panel,
       .widget = WidgetType::ValueText,
       .element = Element::Entry,
       .kind = ElementKind::TextEntry,
       .value_type = ValueType::Text},
      {.role = Role::Button,
       .parent = Role::Panel,
       .widget = WidgetType::OptionRowButton,
       .element = Element::Button,
       .kind = ElementKind::Button},
      {.role = Role::NoWidget,
       .parent = Role::Panel,
       .widget = WidgetType::NoWidget,
       .element = Element::NoWidget},
  };
  std::unique_ptr<GuiNode> page = BuildNodeTree(table, kSheet);
  // The text is set on the descriptor before any widget exists, so the first activation already
  // shows it. Tests look for "first" on the screen to see that the entry was drawn.
  FindNodeByRole(*page, Role::Entry)->descriptor->vendor.text = u"first";
  return page;
}

// Holds two trees of the same shape and sheet. SetUp activates page_ alone, while other_ stays
// built but unshown until a test brings it up to cover the first.
class NodeTree : public fake::GuiTest {
 protected:
  void SetUp() override {
    OpenDesktop();
    Do([this] {
      page_ = BuildPage();
      other_ = BuildPage();
      ActivatePage(page_.get(), nullptr);
    });
  }
  void TearDown() override {
    Do([this] {
      // The widgets are released while both trees still exist, as the fixture's members are
      // destroyed later. A tree is null here if SetUp stopped before building it.
      for (auto* tree : {&page_, &other_}) {
        if (*tree) ReleaseNodeWidgets(**tree);
      }
      // Both globals point into the trees without owning them, so they are cleared before the
      // trees go and the next test starts with no shown tree.
      gShownTree = nullptr;
      gLastShownDescriptor = nullptr;
    });
  }

  // Dereferences the search result unchecked, so the role must be in the tree; BuildPage puts one
  // node of each role there.
  static GuiNode& Node(GuiNode& tree, Role role) { return *FindNodeByRole(tree, role); }
  // Reads the node's own style list and stops at the first width. For the entry, 300 shows that
  // the first group was taken and 10 would mean the second; 0 means the list has no width.
  static int WidthOf(const GuiNode& node) {
    for (const WidgetProperty& property : node.style) {
      if (const auto width = style::Width.Read(property)) return *width;
    }
    return 0;
  }

  std::unique_ptr<GuiNode> page_;
  std::unique_ptr<GuiNode> other_;
};

TEST_F(NodeTree, FindsByIdBelowTheRootAndStylesFromTheFirstGroup) {
  GuiNode& page = *page_;
  EXPECT_EQ(FindNodeById(page, Element::Page), nullptr) << "the root itself is not tested";
  // The new node takes the root's id and hangs three levels down, under page, panel and button. A
  // search that tested the root would return the root instead of this node.
  auto nested = std::make_unique<GuiNode>();
  nested->element_id = Element::Page;
  const GuiNode* inner = &AppendChildNode(Node(page, Role::Button), std::move(nested));
  EXPECT_EQ(FindNodeById(page, Element::Page), inner);

  EXPECT_EQ(WidthOf(Node(page, Role::Entry)), 300) << "the first group of the id";
  const std::vector<WidgetProperty> kept = Node(page, Role::NoWidget).style;
  Node(page, Role::NoWidget).element_id = Element::Unstyled;
  // Applying the sheet again raises the level to Contents on styled nodes and also on the one
  // whose new id has no group, though that one's list keeps its size.
  ApplyStyleSheet(page, kSheet);
  EXPECT_EQ(Node(page, Role::NoWidget).dirty, DirtyLevel::Contents);
  EXPECT_EQ(Node(page, Role::NoWidget).style.size(), kept.size()) << "a node without a group keeps its list";
  EXPECT_EQ(Node(page, Role::Entry).dirty, DirtyLevel::Contents);
}

TEST_F(NodeTree, AnActivationOfTheShownTreeOnlyAppliesTheLevels) {
  GuiNode& page = *page_;
  EXPECT_EQ(gShownTree, &page);
  CView* const entry = Node(page, Role::Entry).view.get();
  CView* const button = Node(page, Role::Button).view.get();
  ASSERT_TRUE(entry && button);
  EXPECT_EQ(Node(page, Role::NoWidget).view.get(), nullptr) << "a type that makes no widget";
  // The focus is moved to the button on purpose: if the next activation built the focus lists
  // anew, the focus could land elsewhere and the check below would notice.
  Do([&] { GetGuiApplication().SetFocusView(button); });

  Node(page, Role::Entry).descriptor->vendor.text = u"second";
  Do([&] {
    UpdateNodeDisplayTexts(page);
    // Checked between the two calls, because the activation that follows applies the level and the
    // new text.
    EXPECT_EQ(Node(page, Role::Entry).dirty, DirtyLevel::Texts);
    ActivatePage(&page, nullptr);
  });
  EXPECT_EQ(Node(page, Role::Entry).view.get(), entry) << "no widget is made again";
  EXPECT_EQ(GetKeyNavigator().GetFocusedView(), button) << "the focus lists stay";
  EXPECT_TRUE(Shows(u"second"));
  EXPECT_EQ(Node(page, Role::NoWidget).view.get(), nullptr);

  // An unchanged text raises the level all the same.
  Do([&] { UpdateNodeDisplayTexts(page); });
  EXPECT_EQ(Node(page, Role::Entry).dirty, DirtyLevel::Texts);
}

TEST_F(NodeTree, ACoveredTreeComesToTheFrontWithItsOwnWidgetsAndFocus) {
  GuiNode& page = *page_;
  GuiNode& other = *other_;
  CView* const entry = Node(page, Role::Entry).view.get();
  Do([&] { ActivatePage(&other, nullptr); });
  EXPECT_EQ(gShownTree, &other);
  EXPECT_NE(Node(other, Role::Entry).view.get(), nullptr);
  // Passing a descriptor asks for the focus on that element's widget, where the other activations
  // pass null. The entry's unchanged view pointer then shows that the covered tree kept its
  // widgets.
  Do([&] { ActivatePage(&page, Node(page, Role::Button).descriptor.get()); });
  EXPECT_EQ(gShownTree, &page);
  EXPECT_EQ(Node(page, Role::Entry).view.get(), entry);
  EXPECT_EQ(GetKeyNavigator().GetFocusedView(), Node(page, Role::Button).view.get())
      << "the element asked for";
  // Later children are drawn over earlier ones, so the last child of the common parent is the one
  // in front.
  EXPECT_EQ(page.view->GetParent()->GetChildren().back().get(), page.view.get()) << "in front";
}

TEST_F(NodeTree, ARebuildMakesTheSubtreeOnceAndClearsItsChildrensLevels) {
  GuiNode& page = *page_;
  GuiNode& panel = Node(page, Role::Panel);
  // The old pointers serve for comparison alone. The rebuild replaces these widgets, so neither
  // pointer may be dereferenced after the refresh.
  CView* const old_panel = panel.view.get();
  CView* const old_entry = Node(page, Role::Entry).view.get();
  Do([&] {
    // The children get levels of their own, one of them Rebuild, to show that rebuilding the panel
    // covers them too. If the refresh went on to the children afterwards, the button would be made
    // twice.
    panel.dirty = DirtyLevel::Rebuild;
    Node(page, Role::Entry).dirty = DirtyLevel::Contents;
    Node(page, Role::Button).dirty = DirtyLevel::Rebuild;
    RefreshNodeTree(page);
  });
  EXPECT_NE(panel.view.get(), old_panel);
  EXPECT_NE(Node(page, Role::Entry).view.get(), old_entry);
  // Children hang from the body view of the panel's widget, which is why the parent is not
  // compared with the panel's own view.
  EXPECT_EQ(Node(page, Role::Entry).view->GetParent(), panel.widget()->GetBodyView())
      << "made under the new panel";
  EXPECT_EQ(Node(page, Role::Entry).dirty, DirtyLevel::Clean);
  EXPECT_EQ(Node(page, Role::Button).dirty, DirtyLevel::Clean) << "not visited a second time";
  EXPECT_TRUE(Shows(u"first"));
}

}  // namespace
}  // namespace foyer
