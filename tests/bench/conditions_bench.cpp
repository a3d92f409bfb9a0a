// The cost of evaluating a page's conditions, which happens after every change of a value.
#include "engine/forms/conditions.h"
#include "engine/model/model.h"
#include "tests/bench/budget.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"

namespace {

using namespace fake::forms;

constexpr Guid kGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint16_t kRows = 60;
constexpr uint16_t kManyRows = 600;

// The worst for a walk from the outermost condition, and for a search by question id: one condition around
// all the rows, and around each row another that tests a question at the far end of the page.
Code Page(uint16_t rows) {
  Code body;
  for (uint16_t row = 0; row < rows; ++row) {
    const Question question{.id = static_cast<uint16_t>(rows + row), .offset = row};
    body += SuppressIf(EqIdVal(2 * rows - 1 - row, 1), OneOf(question, {Option(1, 0), Option(2, 1)}));
  }
  return Form(rows, GrayOutIf(IfrOp::False, body));
}

bench::Timing EvaluatePage(PageNumber page) {
  return bench::Copies([page] {
    for (const ControlRecord* control : gPageList[page].controls) CheckControlCondition(*control);
  });
}

void Run() {
  fake::FormDriver driver{Bytes(kManyRows)};
  driver.Publish(FormSet(kGuid, {VarStore(1, kGuid, "Data", kManyRows), Page(kRows), Page(kManyRows)}));
  fake::StartEngine();
  const bench::Timing few = EvaluatePage(1);
  bench::Report("evaluate the conditions of 60 rows", few, 1);
  bench::ReportMultiple("the same with 600 rows", EvaluatePage(2), few, 12, "times");
}

const bench::Benchmark kConditions("conditions", Run);

}  // namespace
