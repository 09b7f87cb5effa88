// The value of a control property as read and written by number: an int, a
// bool, a text or a byte set (a skin, a font setting or a picture).
// Texts are owned copies from the run time's allocator; a byte set is a view
// whose bytes must outlive the value (the control copies what it keeps).
// Made by the run time's callers and by controls; passed through
// ReadControlProperty / WriteControlProperty (runtime/pages.h).
#pragma once

#include <cstdint>

#include "common/byte_set.h"
#include "runtime/memory.h"

namespace setup::runtime {

class PropertyValue {
public:
    enum class Type { Empty, Int, Bool, Text, Bytes };

    PropertyValue() = default;
    PropertyValue(PropertyValue&&) noexcept = default;
    PropertyValue& operator=(PropertyValue&&) noexcept = default;

    static PropertyValue Int(std::int32_t value);
    static PropertyValue Bool(bool value);
    static PropertyValue Text(const char* text);  // copies; null and "" are the empty text
    static PropertyValue OwnedText(RtText text);
    static PropertyValue Bytes(ByteSet bytes);

    PropertyValue Clone() const;

    Type type() const noexcept { return type_; }
    // Ints as they are, bools as 1 or 0, anything else 0.
    std::int32_t AsInt() const noexcept;
    bool AsBool() const noexcept { return AsInt() != 0; }
    // The text, or "" when the value holds none.
    const char* TextOrEmpty() const noexcept;
    // Hands the owned text to the caller (null is the empty text).
    RtText TakeText() noexcept { return std::move(text_); }
    ByteSet AsBytes() const noexcept { return type_ == Type::Bytes ? bytes_ : ByteSet{}; }

private:
    Type type_ = Type::Empty;
    std::int32_t number_ = 0;
    RtText text_;
    ByteSet bytes_;
};

}  // namespace setup::runtime
