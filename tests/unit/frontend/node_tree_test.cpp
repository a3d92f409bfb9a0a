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

constexpr uint32_t kPage = 7001;
constexpr uint32_t kPanel = 7002;
constexpr uint32_t kEntry = 7003;
constexpr uint32_t kButton = 7004;
constexpr uint32_t kNoWidget = 7005;

using style::Height;
using style::Width;
using style::X;
using style::Y;

// The first group of an id counts; a second one of the same id is not read.
constexpr StyleRecord kSheet[] = {
    Style(kPage, X(0)),
    Style(kPage, Y(0)),
    Style(kPage, Width(1024)),
    Style(kPage, Height(768)),
    Style(kPage, style::BackgroundColor(theme::kPanel)),
    Style(kPanel, X(40)),
    Style(kPanel, Y(40)),
    Style(kPanel, Width(600)),
    Style(kPanel, Height(300)),
    Style(kEntry, Width(300)),
    Style(kEntry, Height(30)),
    Style(kButton, Y(60)),
    Style(kButton, Width(130)),
    Style(kButton, Height(35)),
    Style(kEntry, Width(10)),
};

// A page with a panel that holds a text, a button and a node of a type that makes no widget.
std::unique_ptr<GuiNode> BuildPage() {
  const GuiNodeTemplate table[] = {
      {.role = 1, .widget = WidgetType::PageContainer, .element = kPage},
      {.role = 2, .parent = 1, .widget = WidgetType::PageContainer, .element = kPanel},
      {.role = 3,
       .parent = 2,
       .widget = WidgetType::ValueText,
       .element = kEntry,
       .kind = ElementKind::TextEntry,
       .value_type = ValueType::Text},
      {.role = 4,
       .parent = 2,
       .widget = WidgetType::OptionRowButton,
       .element = kButton,
       .kind = ElementKind::Button},
      {.role = 5, .parent = 2, .widget = WidgetType::NoWidget, .element = kNoWidget},
  };
  std::unique_ptr<GuiNode> page = BuildNodeTree(table, kSheet);
  FindNodeByRole(*page, 3)->descriptor->vendor.text = u"first";
  return page;
}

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
      for (auto* tree : {&page_, &other_}) {
        if (*tree) ReleaseNodeWidgets(**tree);
      }
      gShownTree = nullptr;
      gLastShownDescriptor = nullptr;
    });
  }

  static GuiNode& Node(GuiNode& tree, uint32_t role) { return *FindNodeByRole(tree, role); }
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
  EXPECT_EQ(FindNodeById(page, kPage), nullptr) << "the root itself is not tested";
  auto nested = std::make_unique<GuiNode>();
  nested->element_id = kPage;
  const GuiNode* inner = &AppendChildNode(Node(page, 4), std::move(nested));
  EXPECT_EQ(FindNodeById(page, kPage), inner);

  EXPECT_EQ(WidthOf(Node(page, 3)), 300) << "the first group of the id";
  const std::vector<WidgetProperty> kept = Node(page, 5).style;
  Node(page, 5).element_id = 7999;  // Has no group.
  ApplyStyleSheet(page, kSheet);
  EXPECT_EQ(Node(page, 5).dirty, DirtyLevel::Contents);
  EXPECT_EQ(Node(page, 5).style.size(), kept.size()) << "a node without a group keeps its list";
  EXPECT_EQ(Node(page, 3).dirty, DirtyLevel::Contents);
}

TEST_F(NodeTree, AnActivationOfTheShownTreeOnlyAppliesTheLevels) {
  GuiNode& page = *page_;
  EXPECT_EQ(gShownTree, &page);
  CView* const entry = Node(page, 3).view.get();
  CView* const button = Node(page, 4).view.get();
  ASSERT_TRUE(entry && button);
  EXPECT_EQ(Node(page, 5).view.get(), nullptr) << "a type that makes no widget";
  Do([&] { GetGuiApplication().SetFocusView(button); });

  Node(page, 3).descriptor->vendor.text = u"second";
  Do([&] {
    UpdateNodeDisplayTexts(page);
    EXPECT_EQ(Node(page, 3).dirty, DirtyLevel::Texts);
    ActivatePage(&page, nullptr);
  });
  EXPECT_EQ(Node(page, 3).view.get(), entry) << "no widget is made again";
  EXPECT_EQ(GetKeyNavigator().GetFocusedView(), button) << "the focus lists stay";
  EXPECT_TRUE(Shows(u"second"));
  EXPECT_EQ(Node(page, 5).view.get(), nullptr);

  // An unchanged text raises the level all the same.
  Do([&] { UpdateNodeDisplayTexts(page); });
  EXPECT_EQ(Node(page, 3).dirty, DirtyLevel::Texts);
}

TEST_F(NodeTree, ACoveredTreeComesToTheFrontWithItsOwnWidgetsAndFocus) {
  GuiNode& page = *page_;
  GuiNode& other = *other_;
  CView* const entry = Node(page, 3).view.get();
  Do([&] { ActivatePage(&other, nullptr); });
  EXPECT_EQ(gShownTree, &other);
  EXPECT_NE(Node(other, 3).view.get(), nullptr);
  Do([&] { ActivatePage(&page, Node(page, 4).descriptor.get()); });
  EXPECT_EQ(gShownTree, &page);
  EXPECT_EQ(Node(page, 3).view.get(), entry);
  EXPECT_EQ(GetKeyNavigator().GetFocusedView(), Node(page, 4).view.get()) << "the element asked for";
  EXPECT_EQ(page.view->GetParent()->GetChildren().back().get(), page.view.get()) << "in front";
}

TEST_F(NodeTree, ARebuildMakesTheSubtreeOnceAndClearsItsChildrensLevels) {
  GuiNode& page = *page_;
  GuiNode& panel = Node(page, 2);
  CView* const old_panel = panel.view.get();
  CView* const old_entry = Node(page, 3).view.get();
  Do([&] {
    panel.dirty = DirtyLevel::Rebuild;
    Node(page, 3).dirty = DirtyLevel::Contents;
    Node(page, 4).dirty = DirtyLevel::Rebuild;
    RefreshNodeTree(page);
  });
  EXPECT_NE(panel.view.get(), old_panel);
  EXPECT_NE(Node(page, 3).view.get(), old_entry);
  EXPECT_EQ(Node(page, 3).view->GetParent(), panel.widget()->GetBodyView()) << "made under the new panel";
  EXPECT_EQ(Node(page, 3).dirty, DirtyLevel::Clean);
  EXPECT_EQ(Node(page, 4).dirty, DirtyLevel::Clean) << "not visited a second time";
  EXPECT_TRUE(Shows(u"first"));
}

}  // namespace
}  // namespace foyer
