/*
 * Parses the page description text line by line into PageDescriptions, checking each statement as
 * it goes. Read cuts the text at newlines, ReadLine splits a line into words and dispatches on the
 * first one, and the Read* methods fill the current page and control through page_ and control_,
 * which point at the last elements pushed into out_. One set holds window numbers, own unit
 * numbers and control numbers together, so no two of them may be equal. The first problem stops
 * reading, and ReadPageDescriptions then clears everything read so far.
 */
#include "runtime/page_description.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "runtime/byte_set_list.h"

namespace setup::runtime {
namespace {

std::vector<std::string> SplitWords(const std::string& line, bool& ok) {
    std::vector<std::string> words;
    ok = true;
    std::size_t at = 0;
    while (at < line.size()) {
        // '\r' counts as a space, so text with CRLF line ends reads the same as with LF.
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
        } else if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string::npos) {
                ok = false;
                return words;
            }
            // Quoted words keep their quote so the grammar can tell them apart.
            words.push_back(line.substr(at, close - at));
            at = close + 1;
        } else {
            std::size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.push_back(line.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

bool IsQuoted(const std::string& word) { return !word.empty() && word[0] == '"'; }

bool ParseUnsigned(const std::string& word, std::uint32_t& out) {
    // strtoull would accept a minus sign and wrap the value round, so a leading '-' is refused
    // outright.
    if (word.empty() || word[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(word.c_str(), &end, 0);
    // *end must be the terminator, so trailing characters as in "12px" fail; the bound keeps the
    // value in 32 bits.
    if (errno || *end || value > 0xFFFFFFFFull) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

bool ParseInt(const std::string& word, std::int32_t& out) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(word.c_str(), &end, 0);
    // Base 0 lets "0x1F" read as 31; errno and the bounds refuse anything outside the 32-bit
    // signed range.
    if (word.empty() || errno || *end || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ParsePair(const std::string& word, char separator, int& first, int& second) {
    const std::size_t cut = word.find(separator);
    std::int32_t a = 0, b = 0;
    // The word is cut at the first separator: "640x480" gives 640 and 480, "10,-5" gives 10 and
    // -5.
    if (cut == std::string::npos || !ParseInt(word.substr(0, cut), a) || !ParseInt(word.substr(cut + 1), b)) return false;
    first = a;
    second = b;
    return true;
}

class Reader {
public:
    Reader(const PageSource& source, const std::vector<ControlKind>& kinds, PageDescriptions& out)
        : source_(source), kinds_(kinds), out_(out) {}

    bool Read(std::string& error) {
        // A null text is refused here, while an empty one passes the loop and fails as having no
        // pages.
        if (!source_.text) return Fail("no page descriptions", error);
        const char* at = source_.text;
        while (*at) {
            const char* end = std::strchr(at, '\n');
            if (!end) end = at + std::strlen(at);
            // Counted before reading, so an error names the 1-based line it came from.
            ++lineNumber_;
            if (!ReadLine(std::string(at, end))) return Fail(problem_, error);
            at = *end ? end + 1 : end;
        }
        // A page whose "end" never came is an error even when all its statements were read.
        if (page_) return Fail("page without end", error);
        if (out_.pages.empty()) return Fail("no pages", error);
        return true;
    }

private:
    bool Fail(const std::string& what, std::string& error) {
        error = "line " + std::to_string(lineNumber_) + ": " + what;
        return false;
    }
    bool Problem(const std::string& what) {
        problem_ = what;
        return false;
    }

    bool ReadLine(const std::string& line) {
        bool ok = true;
        std::vector<std::string> words = SplitWords(line, ok);
        if (!ok) return Problem("unclosed text");
        // Only a first word starting with '#' marks a comment; a '#' later in the line is an
        // ordinary word. words[0] is never empty, since both kinds of word hold at least one
        // character.
        if (words.empty() || words[0][0] == '#') return true;
        const std::string& verb = words[0];
        if (verb == "page") return ReadPage(words);
        if (!page_) return Problem("statement outside a page");
        if (verb == "control") return ReadControl(words);
        if (verb == "on") return ReadBinding(words);
        if (verb == "set") return ReadValue(words);
        if (verb == "end" && words.size() == 1) {
            page_ = nullptr;
            control_ = nullptr;
            return true;
        }
        return Problem("unknown statement");
    }

    bool ReadPage(const std::vector<std::string>& words) {
        // Refusing a page inside a page also keeps page_ valid: out_.pages only grows while page_
        // is null.
        if (page_) return Problem("page inside a page");
        PageDescription page;
        if (words.size() != 5 || IsQuoted(words[1])) return Problem("page: expected name, number, size, frame");
        page.name = words[1];
        if (!ParseUnsigned(words[2], page.windowNumber)) return Problem("page: bad window number");
        if (!ParsePair(words[3], 'x', page.width, page.height) || page.width <= 0 || page.height <= 0)
            return Problem("page: bad size");
        if (words[4] == "frame=none") page.framed = false;
        else if (words[4] == "frame=default") page.framed = true;
        else return Problem("page: bad frame");
        page.ownUnitNumber = OwnUnitNumber(page.windowNumber);
        // Both numbers go into the same set as the control numbers.
        if (!UseNumber(page.windowNumber) || !UseNumber(page.ownUnitNumber)) return Problem("number used twice");
        out_.pages.push_back(std::move(page));
        page_ = &out_.pages.back();
        control_ = nullptr;
        return true;
    }

    bool ReadControl(const std::vector<std::string>& words) {
        if (words.size() != 6 || !IsQuoted(words[2])) return Problem("control: expected kind, \"name\", number, place, size");
        ControlDescription control;
        // Every kind is checked, not only the first match, so a name given by two libraries is
        // found.
        for (const ControlKind& kind : kinds_) {
            if (words[1] != kind.name) continue;
            // Two libraries giving one kind would leave it to their order
            // which one makes the control.
            if (control.kind) return Problem("control: kind " + words[1] + " given by two libraries");
            control.kind = &kind;
        }
        if (!control.kind) return Problem("control: unknown kind " + words[1]);
        control.name = words[2].substr(1);
        if (!ParseUnsigned(words[3], control.number)) return Problem("control: bad number");
        if (!UseNumber(control.number)) return Problem("number used twice");
        if (!ParsePair(words[4], ',', control.left, control.top)) return Problem("control: bad place");
        if (!ParsePair(words[5], 'x', control.width, control.height) || control.width < 0 || control.height < 0)
            return Problem("control: bad size");
        page_->controls.push_back(std::move(control));
        // control_ is re-pointed after every push_back, so the earlier control addresses that
        // reallocation may move are never used again.
        control_ = &page_->controls.back();
        return true;
    }

    bool ReadBinding(const std::vector<std::string>& words) {
        EventBinding binding;
        if (words.size() != 3 || !ParseInt(words[1], binding.event) || binding.event < 0 || IsQuoted(words[2]))
            return Problem("on: expected event number and handler name");
        binding.handlerName = words[2];
        (control_ ? control_->bindings : page_->pageBindings).push_back(std::move(binding));
        return true;
    }

    bool ReadValue(const std::vector<std::string>& words) {
        if (!control_) return Problem("set: no control");
        std::int32_t property = 0;
        if (words.size() < 4 || !ParseInt(words[1], property) || property < 0) return Problem("set: bad property");
        // propertyCount bounds the numbers: a kind with 4 properties accepts 0 to 3.
        if (property >= control_->kind->propertyCount) return Problem("set: the kind has no such property");
        InitialValue initial{property, PropertyValue()};
        const std::string& type = words[2];
        if (type == "int" && words.size() == 4) {
            std::int32_t number = 0;
            if (!ParseInt(words[3], number)) return Problem("set: bad int");
            initial.value = PropertyValue::Int(number);
        } else if (type == "bool" && words.size() == 4 && (words[3] == "true" || words[3] == "false")) {
            initial.value = PropertyValue::Bool(words[3] == "true");
        } else if (type == "text" && words.size() == 4 && IsQuoted(words[3])) {
            initial.value = PropertyValue::Text(words[3].c_str() + 1);
        } else if (type == "text" && words.size() == 4) {
            const NamedResource* resource = FindResource(words[3]);
            if (!resource || !resource->text) return Problem("set: unknown text " + words[3]);
            initial.value = PropertyValue::Text(*resource->text);
        } else if (type == "bytes") {
            std::vector<ByteSet> entries;
            for (std::size_t i = 3; i < words.size(); ++i) {
                if (words[i] == "-") {
                    entries.push_back(ByteSet{});
                    continue;
                }
                const NamedResource* resource = FindResource(words[i]);
                if (!resource || !resource->bytes) return Problem("set: unknown byte set " + words[i]);
                entries.push_back(*resource->bytes);
            }
            // A single entry, even "-", is used as it is; two or more are packed into one list.
            if (entries.size() == 1) {
                initial.value = PropertyValue::Bytes(entries[0]);
            } else {
                // Each list lives in its own heap vector owned by out_.lists, so the ByteSet's
                // data pointer stays valid when out_.lists reallocates.
                out_.lists.push_back(std::make_unique<std::vector<unsigned char>>(PackByteSets(entries)));
                const auto& list = *out_.lists.back();
                initial.value = PropertyValue::Bytes(ByteSet{list.data(), static_cast<std::uint32_t>(list.size())});
            }
        } else {
            return Problem("set: bad value");
        }
        control_->initialValues.push_back(std::move(initial));
        return true;
    }

    const NamedResource* FindResource(const std::string& word) const {
        // The word must be "@" followed by at least one character; the first resource with that
        // name wins.
        if (word.size() < 2 || word[0] != '@') return nullptr;
        for (const NamedResource& resource : source_.resources)
            if (word.compare(1, std::string::npos, resource.name) == 0) return &resource;
        return nullptr;
    }

    bool UseNumber(std::uint32_t number) { return numbers_.insert(number).second; }

    const PageSource& source_;
    const std::vector<ControlKind>& kinds_;
    PageDescriptions& out_;
    PageDescription* page_ = nullptr;
    ControlDescription* control_ = nullptr;
    std::set<std::uint32_t> numbers_;
    int lineNumber_ = 0;
    std::string problem_;
};

}  // namespace

// Only the low 16 bits count: 0x00020003 gives 0x06010000 + 3 - 1 = 0x06010002, and so does
// 0x00050003, which UseNumber then refuses for the second page.
std::uint32_t OwnUnitNumber(std::uint32_t windowNumber) { return 0x06010000u + (windowNumber & 0xFFFFu) - 1u; }

bool ReadPageDescriptions(const PageSource& source, const std::vector<ControlKind>& kinds, PageDescriptions& out,
                          std::string& error) {
    out = PageDescriptions();
    Reader reader(source, kinds, out);
    if (reader.Read(error)) return true;
    // Cleared again on failure, so the caller never sees a partly read set of pages.
    out = PageDescriptions();
    return false;
}

}  // namespace setup::runtime
