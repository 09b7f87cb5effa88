/*
 * Builds property values through named constructors, each setting the type and one payload. Ints
 * and bools share number_, with a bool stored as 1 or 0. Texts are owned run-time copies, and byte
 * sets are copied views. Clone duplicates the text but shares the byte-set view. The accessors
 * fall back to 0 or "" for other types.
 */
#include "runtime/property_value.h"

namespace setup::runtime {

PropertyValue PropertyValue::Int(std::int32_t value) {
    PropertyValue result;
    result.type_ = Type::Int;
    result.number_ = value;
    return result;
}

PropertyValue PropertyValue::Bool(bool value) {
    PropertyValue result;
    result.type_ = Type::Bool;
    result.number_ = value ? 1 : 0;
    return result;
}

PropertyValue PropertyValue::Text(const char* text) { return OwnedText(RtText(CopyRuntimeText(text))); }

PropertyValue PropertyValue::OwnedText(RtText text) {
    PropertyValue result;
    result.type_ = Type::Text;
    result.text_ = std::move(text);
    return result;
}

PropertyValue PropertyValue::Bytes(ByteSet bytes) {
    PropertyValue result;
    result.type_ = Type::Bytes;
    result.bytes_ = bytes;
    return result;
}

PropertyValue PropertyValue::Clone() const {
    PropertyValue copy;
    copy.type_ = type_;
    copy.number_ = number_;
    copy.text_.reset(CopyRuntimeText(text_.get()));
    copy.bytes_ = bytes_;
    return copy;
}

std::int32_t PropertyValue::AsInt() const noexcept {
    // A text, byte-set or empty value reads as 0, so AsBool on it is false.
    return (type_ == Type::Int || type_ == Type::Bool) ? number_ : 0;
}

const char* PropertyValue::TextOrEmpty() const noexcept { return text_ ? text_.get() : ""; }

}  // namespace setup::runtime
