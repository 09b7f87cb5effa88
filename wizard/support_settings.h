// The support chat link behind the badge on ProgressPage. The contact number
// and the site label are settings of the product: change them here, and only
// here, when the support desk changes. Read by OnSupportBadge.
#pragma once

#include "runtime/memory.h"
#include "runtime/operations/texts.h"

namespace setup::wizard {

// The chat account that answers installer questions (decimal digits).
inline constexpr char SupportContactNumber[] = "800012345";

// How the chat client names the page the user came from (GBK once compiled).
inline constexpr char SupportSiteLabel[] = "岚柚抽奖";

// "tencent://message/?uin=<number>&Site=<label>&Menu=yes", as one text
// without percent-encoding: the chat client reads the label as it is.
inline runtime::RtText SupportLink() {
    return runtime::ConcatText({"tencent://message/?uin=", SupportContactNumber, "&Site=", SupportSiteLabel,
                                "&Menu=yes"});
}

}  // namespace setup::wizard
