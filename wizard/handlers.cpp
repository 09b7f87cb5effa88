/*
 * Maps each handler name that the page descriptions bind to a routine of the run time's handler
 * shape. The table is built once and returned by reference. The page handlers answer nothing and
 * take at most two integers, so three adapter templates wrap them: Plain ignores the event's
 * arguments, WithNumber passes the first, WithPoint the first two, and each answers
 * EventReply::None().
 */
#include "wizard/handlers.h"

#include "wizard/folder_check.h"
#include "wizard/install_run.h"
#include "wizard/navigation_handlers.h"

namespace setup::wizard {
namespace {

using runtime::EventArgs;
using runtime::EventReply;

// The page handlers take what they need and answer nothing; these adapters
// give them the run time's handler shape.
template <void (*Handler)()>
EventReply Plain(const EventArgs&) {
    Handler();
    return EventReply::None();
}

template <void (*Handler)(int)>
EventReply WithNumber(const EventArgs& args) {
    // For OnUnzipProgress, the first argument is the percent that the handler writes to the
    // progress bar.
    Handler(args[0]);
    return EventReply::None();
}

template <void (*Handler)(int, int)>
EventReply WithPoint(const EventArgs& args) {
    Handler(args[0], args[1]);
    return EventReply::None();
}

}  // namespace

const std::vector<runtime::HandlerEntry>& WizardHandlers() {
    // A function-local static, built on the first call and shared by every later call. Each name
    // must match an "on" line of the page descriptions exactly; all sixteen names bound there have
    // an entry here.
    static const std::vector<runtime::HandlerEntry> table{
        {"OnWelcomeNext", &Plain<&OnWelcomeNext>},
        {"OnLicenceAccept", &Plain<&OnLicenceAccept>},
        {"OnLicenceBack", &Plain<&OnLicenceBack>},
        {"OnLicenceNext", &Plain<&OnLicenceNext>},
        {"OnLicenceExit", &Plain<&OnLicenceExit>},
        {"OnFolderBrowse", &Plain<&OnFolderBrowse>},
        {"OnFolderBack", &Plain<&OnFolderBack>},
        {"OnFolderNext", &Plain<&OnFolderNext>},
        {"OnFolderExit", &Plain<&OnFolderExit>},
        {"OnProgressCreated", &Plain<&OnProgressCreated>},
        {"OnProgressBack", &Plain<&OnProgressBack>},
        {"OnProgressExit", &Plain<&OnProgressExit>},
        {"OnInstallClicked", &Plain<&OnInstallClicked>},
        {"OnUnzipProgress", &WithNumber<&OnUnzipProgress>},
        {"OnSupportBadge", &WithPoint<&OnSupportBadge>},
        {"OnFinishClicked", &Plain<&OnFinishClicked>},
    };
    return table;
}

}  // namespace setup::wizard
