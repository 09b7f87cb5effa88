// Everything a test that drives real windows needs, in one include: waiting
// (waiting.h), real input (input.h), finding and reading windows
// (window_search.h), answering a modal window from a helper thread
// (modal_answerer.h), a skinned page's close button (page_close_button.h),
// points and pixels of the screen (screen.h), child processes
// (child_process.h) and files (files.h).
#pragma once

#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/input.h"
#include "tests/support/modal_answerer.h"
#include "tests/support/page_close_button.h"
#include "tests/support/screen.h"
#include "tests/support/waiting.h"
#include "tests/support/window_search.h"
