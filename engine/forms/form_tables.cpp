#include "engine/forms/form_tables.h"

#include "engine/forms/page_lookup.h"

namespace foyer {

bool IsInjectedRefForm(const PageHeader& page) {
  return std::ranges::any_of(kInjectedRefFormTable, [&](const FormReference& form) {
    return form.form_id == page.form_id && form.form_set == GetFormSetGuid(page);
  });
}

}  // namespace foyer
