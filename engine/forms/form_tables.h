// The forms that a board singles out.
#pragma once

#include "engine/model/records.h"
#include "platform/protocols/board_forms.h"

namespace foyer {

struct FormReference {
  Guid form_set;
  uint16_t form_id;
};

// The forms that get a link on the root page although they have a parent: the tabs.
inline constexpr FormReference kInjectedRefFormTable[] = {
    {kMainFormSetGuid, 10003}, {kMainFormSetGuid, 10004}, {kMainFormSetGuid, 10009},
    {kMainFormSetGuid, 10010}, {kMainFormSetGuid, 10013}, {kMainFormSetGuid, 10015},
    {kMainFormSetGuid, 10017}, {kMainFormSetGuid, 10018},
};

bool IsInjectedRefForm(const PageHeader& page);

}  // namespace foyer
