// Page descriptions: the pages of the program as data. The program carries
// them as one constant text; the run time reads and checks it once at
// start-up (ReadPageDescriptions) and builds a page afresh from its
// description each time the page is loaded.
//
// The text format, one statement per line; words are separated by spaces,
// a text in double quotes may hold spaces (no escapes: a text never holds a
// double quote), lines starting with '#' and empty lines are skipped,
// leading spaces only indent:
//
//   page <name> <window number> <width>x<height> frame=none|default
//       Starts a page. Its own unit is 0x06010000 + low16(window number) - 1.
//   on <event number> <handler name>
//       Binds an event: of the page's own unit right after "page", of the
//       control after "control". The handler is looked up by name in the
//       program's handler table; a name without a routine stays unbound.
//   control <kind name> "<control name>" <control number> <left>,<top> <width>x<height>
//       A control of a registered kind, at its place in the page.
//   set <property number> <value>
//       An initial value of the control above, one of:
//         int <number>            bool true|false
//         text "<text>"           text @<resource>
//         bytes @<resource> [@<resource>|- ...]
//       One resource gives its byte set; several (with "-" for an empty
//       slot) give a list of byte sets (runtime/byte_set_list.h).
//   end
//       Ends the page.
//
// Numbers are decimal or 0x-hexadecimal. Resources are named byte sets and
// texts that the program supplies beside the text. The reader refuses
// unknown statements, kinds and resources, property numbers the kind does
// not have, window and control numbers used twice, and unfinished pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_set.h"
#include "runtime/control.h"
#include "runtime/events.h"
#include "runtime/property_value.h"

namespace setup::runtime {

// A named byte set or text that the descriptions refer to as "@name".
struct NamedResource {
    const char* name;
    const ByteSet* bytes;      // set for a byte set
    const char* const* text;   // set for a text
};

// What the program hands the reader: the description text and its resources.
struct PageSource {
    const char* text = nullptr;
    std::vector<NamedResource> resources;
};

struct EventBinding {
    std::int32_t event = 0;
    std::string handlerName;
    EventHandler routine = nullptr;  // null: unbound
};

struct InitialValue {
    int property = 0;
    PropertyValue value;
};

struct ControlDescription {
    const ControlKind* kind = nullptr;
    std::string name;
    std::uint32_t number = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<InitialValue> initialValues;
    std::vector<EventBinding> bindings;
};

struct PageDescription {
    std::string name;
    std::uint32_t windowNumber = 0;
    std::uint32_t ownUnitNumber = 0;
    int width = 0, height = 0;
    bool framed = false;
    std::vector<EventBinding> pageBindings;
    std::vector<ControlDescription> controls;
};

// The pages read from a source, with the byte-set lists they built.
struct PageDescriptions {
    std::vector<PageDescription> pages;
    std::vector<std::unique_ptr<std::vector<unsigned char>>> lists;
};

std::uint32_t OwnUnitNumber(std::uint32_t windowNumber);

// Reads and checks `source`. False, with `error` telling what and on which
// line, when it cannot be read, among it a control of a kind that `kinds`
// holds twice. The descriptions point into `kinds`, which must outlive them.
bool ReadPageDescriptions(const PageSource& source, const std::vector<ControlKind>& kinds,
                          PageDescriptions& out, std::string& error);

}  // namespace setup::runtime
