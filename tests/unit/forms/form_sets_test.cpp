#include "engine/forms/form_sets.h"

#include "engine/forms/form_tables.h"
#include "engine/forms/package_queue.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/root_page.h"
#include "engine/state.h"
#include "engine/values/setup_actions.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/event.h"
#include "platform/uefi/variable.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/hii.h"
#include "tests/unit/forms/forms_test.h"
#include "tools/setup_data/generator.h"

namespace fake::forms {
namespace {

using FormSets = FormsTest;

constexpr char kCountLayout[] =
    "variable 18 B63BF800-F267-4F55-9217-E97FB3B69846 DynamicPageCount size=8 flags=efi,never-written";

uint64_t DynamicPageCount() { return *ReadQuestionNumber(var::kDynamicPageCount, 0, 8); }

// Each page with a handle as "form<parent:target,target", in form ids, which do not change when pages move.
std::vector<std::string> Outline() {
  std::vector<std::string> lines;
  const auto name = [](PageNumber page) { return std::to_string(gPageList.at(page).form_id); };
  for (size_t number = 1; number < gPageList.size(); ++number) {
    const PageRecord& page = gPageList[number];
    EXPECT_EQ(page.number, number);
    if (!page.hii_handle) continue;
    std::string& line = lines.emplace_back(name(page.number) + '<' + name(page.parent));
    for (const ControlRecord* control : page.controls) {
      EXPECT_EQ(control->page, number);
      if (control->IsLink()) line += ':' + name(control->target_page);
    }
  }
  return lines;
}

size_t CountParsedControls() {
  size_t count = 0;
  ForEachControl([&](const ControlRecord& control) {
    count += control.page != kRootPage && control.flags.Has(ControlFlag::Parsed);
  });
  return count;
}

TEST_F(FormSets, TheBoardBindsWithoutParsingAndSurvivesStaleData) {
  InstallBoardForms();
  StartEngine();
  EXPECT_EQ(CountParsedControls(), 0u);
  EXPECT_EQ(DynamicPageCount(), 0u);
  const std::vector<std::string> bound = Outline();
  const std::deque<VariableRecord> variables = gVariableList;
  ASSERT_GT(bound.size(), std::size(kInjectedRefFormTable));

  std::vector<int> linked;
  for (const ControlRecord* control : gPageList[kRootPage].controls) {
    if (control->opcode) linked.push_back(gPageList[control->target_page].form_id);
  }
  EXPECT_THAT(linked, testing::IsSupersetOf({10001, 10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018}));

  // One more form, in front of the second.
  Bytes& package = gPackageLists[gPageList[1].hii_handle].packages.at(0);
  const Code extra = Form(777, Text(1));
  package.insert(package.begin() + gPageList[1].controls.back()->opcode.Parent().AfterScope().offset(),
                 extra.bytes.begin(), extra.bytes.end());
  for (size_t i = 0; i < 3; ++i) package[i] = static_cast<uint8_t>(package.size() >> 8 * i);
  StartEngine();

  EXPECT_GT(CountParsedControls(), 100u);
  EXPECT_EQ(DynamicPageCount(), 0u);
  std::vector<std::string> parsed = Outline();
  std::erase(parsed, "777<10001");
  EXPECT_EQ(parsed, bound);
  ASSERT_EQ(gVariableList.size(), variables.size());
  for (size_t i = 0; i < variables.size(); ++i) EXPECT_EQ(gVariableList[i].flags, variables[i].flags) << i;
}

TEST_F(FormSets, PagesBehindAStaleFormSetAreRenumbered) {
  const Bytes second = WithStore({Form(20, Ref(21)), Form(21, RefToFormSet(kSetGuid, 11, 5))}, kOtherGuid);
  UseSetupData({WithStore({Form(10, Ref(11)), Form(11)}), second});
  driver_.Publish(WithStore({Form(10, Ref(12)), Form(12, Ref(11)), Form(11, RefToFormSet(kSetGuid, 10))}));
  FormDriver other;
  other.Publish(second);
  StartEngine();
  EXPECT_THAT(Outline(), ElementsAre("10<0:12", "12<10:11", "11<21:10", "20<0:21", "21<20:11"));
  EXPECT_EQ(GetPageControl(5, 0)->focus_question, 5);
  const ControlRecord& link = *GetPageControl(kRootPage, 3);
  EXPECT_EQ(
      std::tuple(link.opcode.offset(), link.target_page, IfrGetPromptToken(link.opcode), link.hii_handle),
      std::tuple(42, 4, kFormSetTitle, other.hii_handle));
}

TEST_F(FormSets, RearrangedFormsOfTheSameLengthAreParsed) {
  UseSetupData({WithStore(Form(1, {Checkbox({.id = 1}), Numeric({.id = 2, .offset = 1})}))});
  driver_.block[1] = 9;
  Start({Numeric({.id = 2, .offset = 1}), Checkbox({.id = 1})});
  EXPECT_EQ(CountParsedControls(), 2u);
  EXPECT_EQ(ValueOf(2), 9u);
}

TEST_F(FormSets, AFormSetComesIsReplacedAndGoes) {
  UseSetupData({}, kCountLayout);
  StartEngine();
  driver_.block[0] = 3;
  const Code first = Form(1, {Numeric({.id = 1}, RefreshGroup(kOtherGuid)), Ref(2)});
  driver_.Publish(WithStore({first, Form(2)}));
  EXPECT_THAT(Outline(), IsEmpty());
  EXPECT_TRUE(ProcessPackageNotifyQueue());
  EXPECT_THAT(Outline(), ElementsAre("1<0:2", "2<1"));
  EXPECT_EQ(std::pair(DynamicPageCount(), ValueOf(1)), std::pair(1ul, 3ul));
  EXPECT_EQ(ListDynamicFormSets().at(0).top_page, 1);

  Set(1, 4);
  const ControlRecord* row = &Q(1);
  driver_.Replace(WithStore(first));
  driver_.Replace(WithStore({first, Form(2, Text(1)), Form(3)}));
  ProcessPackageNotifyQueue();
  EXPECT_THAT(Outline(), ElementsAre("1<0:2", "2<1", "3<1"));
  EXPECT_EQ(&Q(1), row) << "a form with as many controls keeps its page and records";
  EXPECT_EQ(row->hii_handle, driver_.hii_handle);
  EXPECT_EQ(GetPageControl(1, 1)->target_page, 3);
  EXPECT_EQ(std::pair(DynamicPageCount(), ValueOf(1)), std::pair(1ul, 4ul));

  driver_.Withdraw();
  ProcessPackageNotifyQueue();
  EXPECT_THAT(Outline(), IsEmpty());
  EXPECT_EQ(DynamicPageCount(), 0u);
  SignalEventGroup(kOtherGuid);
  EXPECT_EQ(SaveSetupChanges(), Status::Success) << "nothing is routed to a driver that has gone";

  const size_t variables = gVariableList.size();
  driver_.Publish(WithStore(first));
  ProcessPackageNotifyQueue();
  EXPECT_EQ(std::tuple(DynamicPageCount(), ValueOf(1, 5), gVariableList.size()), std::tuple(1, 3, variables));
  EXPECT_FALSE(ProcessPackageNotifyQueue());
}

// Where a question was last found must not outlive the pages: two questions may share an id, and a look-up
// from a page finds its own first.
TEST_F(FormSets, AQuestionIsLookedForAfreshWhenThePagesAreBoundAgain) {
  UseSetupData({});
  driver_.Publish(WithStore({Form(1, Numeric({.id = 5})), Form(2, Checkbox({.id = 6}))}));
  StartEngine();
  EXPECT_EQ(Q(5, 2).page, 1) << "page 2 has none of its own";

  driver_.Replace(WithStore({Form(1, Numeric({.id = 5})), Form(2, Numeric({.id = 5, .offset = 1}))}));
  FreeDynamicFormSets();
  ASSERT_EQ(ParseDynamicFormSets(), Status::Success);
  EXPECT_EQ(Q(5, 2).page, 2);
}

TEST_F(FormSets, AQuestionIsLookedForAfreshWhenItsFormsAreReplacedInPlace) {
  UseSetupData({});
  StartEngine();
  driver_.Publish(WithStore({Form(1, Numeric({.id = 5})), Form(2, Checkbox({.id = 6}))}));
  ProcessPackageNotifyQueue();
  EXPECT_EQ(Q(5, 2).page, 1) << "page 2 has none of its own";

  driver_.Replace(WithStore({Form(1, Numeric({.id = 5})), Form(2, Numeric({.id = 5, .offset = 1}))}));
  ProcessPackageNotifyQueue();
  EXPECT_EQ(Q(5, 2).page, 2);
}

TEST_F(FormSets, UpdatedFormsStayUnderThePageThatListsThem) {
  FormDriver lister;
  lister.Publish(FormSet(kOtherGuid, Form(7)));
  Start(Text(1));
  // As the front end hangs a listed form set under its list.
  gPageList.at(FindDynamicPageRecord(driver_.hii_handle)->top_page).parent =
      FindDynamicPageRecord(lister.hii_handle)->top_page;
  driver_.Replace(WithStore(Form(1, {Text(1), Text(2)})));
  ProcessPackageNotifyQueue();
  EXPECT_THAT(Outline(), ElementsAre("7<0", "1<7")) << "with a control more, on a page of its own";
}

TEST_F(FormSets, OnlyTheNetEffectOfQueuedChangesIsApplied) {
  UseSetupData({}, kCountLayout);
  FormDriver foreign, fleeting, revised;
  foreign.Publish(FormSet(kOtherGuid, Form(9), kOtherGuid));
  Start(Text(1));
  fleeting.Publish(WithStore(Form(2)));
  revised.Publish(WithStore(Form(3)));
  fleeting.Withdraw();
  revised.Replace(WithStore(Form(4)));
  foreign.Replace(FormSet(kOtherGuid, Form(8), kOtherGuid));
  ProcessPackageNotifyQueue();
  EXPECT_THAT(Outline(), ElementsAre("1<0", "4<0"));
  EXPECT_EQ(DynamicPageCount(), 2u);
}

TEST_F(FormSets, ReplacingOverAndOverDoesNotPileUpRecords) {
  Start(Text(1));
  for (int round = 0; round < 100; ++round) {
    driver_.Replace(WithStore(Form(1, round % 2 ? Text(1) : Code{Text(1), Text(2)})));
    ProcessPackageNotifyQueue();
  }
  EXPECT_LT(gControlArea.size(), 10u);
}

TEST_F(FormSets, AreFoundAmongListsOfTextsAlsoWhenTheDatabaseCannotListByType) {
  FormDriver other;
  driver_.Publish(WithStore(Form(1)));
  fake::AddPackageList({}, {{1, u"texts only"}});
  other.Publish(WithStore(Form(2), kOtherGuid));
  auto& database = *LocateProtocol<efi::HiiDatabaseProtocol>();
  static decltype(database.ListPackageLists) list_all;
  list_all = database.ListPackageLists;
  for (const bool by_type : {true, false}) {
    if (!by_type) {
      database.ListPackageLists = [](efi::HiiDatabaseProtocol* self, efi::HiiPackageType type,
                                     const Guid* guid, size_t* size, HiiHandle* handles) {
        return type == efi::HiiPackageType::All ? list_all(self, type, guid, size, handles)
                                                : Status::InvalidParameter;
      };
    }
    StartEngine();
    EXPECT_THAT(Outline(), testing::UnorderedElementsAre("1<0", "2<0")) << by_type;
  }
  database.ListPackageLists = list_all;
}

TEST_F(FormSets, SendFormOffersTheFormSetThatItNames) {
  FormDriver named, left_out;
  driver_.Publish(WithStore(Form(1)));
  named.Publish(WithStore(Form(2), kOtherGuid));
  left_out.Publish(WithStore(Form(3)));
  gSendFormRequest = SendFormRequest{{driver_.hii_handle, named.hii_handle}, kOtherGuid};
  StartEngine();
  EXPECT_THAT(Outline(), ElementsAre("1<0", "2<0"));
  EXPECT_EQ(gPageList[1].flags, PageFlag::NotTopLevel);
  EXPECT_TRUE(gPageList[2].flags.empty());
}

TEST(SetupDataTool, LinksTopLevelFormsFromTheRootPage) {
  Code forms;
  std::string layout = "page 2 flags=no-tab parent=3 # A comment\n";
  for (uint16_t id = 1; id <= 9; ++id) forms += Form(id);
  for (uint16_t id = 3; id <= 9; ++id) layout += "top-level " + std::to_string(id) + "\n";
  UseSetupData({WithStore(forms)}, layout);

  std::vector<uint32_t> offsets;
  for (const ControlRecord& control : gSetupData.pages[kRootPage].controls)
    offsets.push_back(control.opcode_offset);
  EXPECT_THAT(offsets, ElementsAre(0, 27, 0, 42, 0, 57, 0, 72, 0, 87, 0, 102, 0, 117, 0, 0, 132));
  EXPECT_EQ(gSetupData.pages[2].parent, 3);
  EXPECT_EQ(gSetupData.pages[2].flags, PageFlag::NotTopLevel);
  EXPECT_EQ(gSetupData.variables[54].flags, (Flags{VariableFlag::NeverRead, VariableFlag::NeverWritten}));
}

TEST(SetupDataTool, NamesTheLineOfAMistake) {
  const std::string guid = " 11111111-2222-3333-4444-555555555555 ";
  const std::pair<std::string, std::string> cases[] = {
      {"colour 1", "no directive 'colour'"},
      {"root 1111", "not a GUID"},
      {"variable 299" + guid + "X", "not a number from 0 to 298"},
      {"variable 3" + guid + "X flags=efi,odd", "no flag 'odd'"},
      {"variable 3" + guid + "X sise=1", "not expected"},
      {"variable 30" + guid + "Data size=1", "another size"},
      {"top-level 3", "no form 3"},
      {"page 1 parent=2", "its own ancestor"},
      {"access 7 level=2", "no question 0x7"},
  };
  for (const auto& [line, message] : cases) {
    try {
      setup_data::Generate(setup_data::ParseLayout("\n" + line), {WithStore({Form(1), Form(2)})});
      ADD_FAILURE() << line;
    } catch (const setup_data::InputError& error) {
      EXPECT_EQ(error.line, 2u) << line;
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace fake::forms
